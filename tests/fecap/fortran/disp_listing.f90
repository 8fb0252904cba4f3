! Expected displacement and reaction tables of the plate listing for an
! eight-node model at step 3, time 0.75, with displacement (10 n + d) 1e-4
! and reaction -(10 n + d) 100 at DOF d of node n.
program disp_listing
  implicit none
  integer :: n, d
  real(8) :: u(6), r(6)
  write (*, "('   STEP =',I5,'   TIME =',F10.4)") 3, 0.75d0
  write (*, "(/,' ',5X,'DISPLACEMENTS')")
  write (*, "(/,' ',5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,'YZ-ROT.',7X,'Z-ROT')")
  do n = 1, 8
    do d = 1, 6
      u(d) = (10 * n + d) * 1d-4
    end do
    write (*, '(I10,6E14.6)') n, u
  end do
  write (*, "(/,' ',5X,'REACTIONS')")
  write (*, "(/,' ',5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,'YZ-MOMENT',5X,'Z-MOMENT')")
  do n = 1, 8
    do d = 1, 6
      r(d) = -(10 * n + d) * 100d0
    end do
    write (*, '(I10,6E14.6)') n, r
  end do
end program disp_listing
