! Expected listing of the plate deck reader for tests/fecap/decks/plate_full.dat:
! the same edit lists as the reader, with the values of the deck typed in.
program deck_echo
  implicit none
  character(len=72) :: title
  integer :: k
  integer :: labels(8) = (/1, 2, 3, 4, 5, 6, 7, 8/)
  real(8) :: x(8) = (/0d0, 1d0, 2d0, 0d0, 2d0, 0d0, 1d0, 2d0/)
  real(8) :: y(8) = (/0d0, 0d0, 0d0, 0.5d0, 0.5d0, 1d0, 1d0, 1d0/)
  title = 'FULL PLATE DECK WITH EVERY BLOCK'
  write (*, '(A72)') title
  write (*, "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,' NTYPE =',I4,4X,"// &
            "' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,' NPROP =',I4,4X,' NGAUS =',I4,4X,"// &
            "' NDIME =',I4,4X,' NSTRE =',I4,4X,' NEVAB =',I4)") 8, 1, 1, 1, 0, 8, 6, 1, 3, 2, 2, 8, 48
  write (*, "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,' NCLOD =',I4,4X,"// &
            "' NCSTI =',I4,' NCTSTI =',I4)") 1, 1, 1, 1, 1, 1, 1
  write (*, "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',F10.4,4X,' MAXITER =',I5)") &
      0.25d0, 0d0, 1d0, 0.01d0, 10
  write (*, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')")
  write (*, '(12I8)') 101, 1, 1, 3, 8, 6, 2, 5, 7, 4
  write (*, "(/,/,'   NODAL POINT COORDINATES')")
  write (*, "('     NODE',10X,'X',12X,'Y')")
  do k = 1, 8
    write (*, '(1X,I8,3F13.4)') labels(k), x(k), y(k)
  end do
  write (*, "(/,/,' RESTRAINED NODES')")
  write (*, "('    NODF',1X,' CODF ',6X,'FIXED VALUES')")
  write (*, '(1X,I7,2X,6I1,6E13.5)') 1, 1, 1, 1, 0, 0, 0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
  write (*, "(/,/,'  MATERIAL PROPERTIES')")
  write (*, "('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')")
  write (*, '(1X,I5,7X,5E14.6)') 1, 30000d0, 0.2d0, 0.5d0
  write (*, "(/,/,' NODAL LOADS')")
  write (*, "('    NODE,',6X,'     VALUES')")
  write (*, '(1X,I7,2X,6E13.5)') 3, 0d0, 0d0, -10d0, 0d0, 0d0, 0d0
  write (*, "(/,/,' NODAL STIFFNESSES')")
  write (*, "('    NODE,',6X,'     VALUES')")
  write (*, '(1X,I7,2X,6E13.5)') 5, 0d0, 0d0, 1000d0, 0d0, 0d0, 0d0
  write (*, "(/,/,' DISTRIBUTED LOADS')")
  write (*, "('  ELEMENT',6X,'     VALUES')")
  write (*, '(1X,I7,2X,6E13.5)') 101, 0d0, 0d0, -2.5d0, 0d0, 0d0, 0d0
  write (*, "(/,/,' DISTRIBUTED STIFFNESSES')")
  write (*, "('  ELEMENT',6X,'     VALUES')")
  write (*, '(1X,I7,2X,6E13.5)') 101, 0d0, 0d0, 50d0, 0d0, 0d0, 0d0
  write (*, "(/,/,' CONCENTRATED LOADS')")
  write (*, "('     X        Y ',6X,'     VALUES')")
  write (*, '(1X,2F10.4,2X,6E13.5)') 1d0, 0.5d0, 0d0, 0d0, -100d0, 0d0, 0d0, 0d0
  write (*, "(/,/,' CONCENTRATED STIFFNESSES')")
  write (*, "('     X        Y ',6X,'     VALUES')")
  write (*, '(1X,2F10.4,2X,6E13.5)') 0.5d0, 0.25d0, 0d0, 0d0, 200d0, 0d0, 0d0, 0d0
  write (*, "(/,/,' EDGE LOADS')")
  write (*, "('   ELEM    SIDE    DOF  ',6X,'     VALUES')")
  write (*, '(3I8,2X,6E13.5)') 1, 1, 3, -1d0, -1d0, -1d0
  write (*, "(/,/,' EDGE STIFFNESS')")
  write (*, "('   ELEM    SIDE    DOF  ',6X,'     VALUES')")
  write (*, '(3I8,2X,6E13.5)') 1, 2, 3, 10d0, 10d0, 10d0
  write (*, "(/,/,' CONCENTRATED TOTAL STIFFNESSES')")
  write (*, "('       X          Y ')")
  write (*, '(1X,2F10.4,2X,6E13.5)') 1.5d0, 0.5d0
  write (*, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)") 48
end program deck_echo
