! Reference text of the point-of-definition block of TABLE L, written the
! plain Fortran way with the record layouts, so that gfortran formats every
! field. The case: one vertical pile at the origin (axial 2048 lb/in,
! lateral 1024 lb/in), every displacement given at the point (16, 32, 64) in:
! (0.5, 0.25, 2.0) in and no rotation, so the cap moves by exactly these,
! the load at the origin is K u = (1024, 256, 2048) lb with no moment, and
! about the point the moments are
!   Mx = -Y Fz + Z Fy = -49152, My = X Fz - Z Fx = -32768, Mz = -X Fy + Y Fx = 28672.
! (Powers of two keep every step of the solve exact.) English units in
! pounds; coordinates printed in feet (16/12, 32/12, 64/12). Every value line
! ends with the blank of the line-end writer.
! Output: point_results.txt (markers) and point_summary.txt (none).
program point_block
  implicit none
  real(8) :: xyz(3) = (/ 16d0 / 12d0, 32d0 / 12d0, 64d0 / 12d0 /)
  real(8) :: loads(6) = (/ 1024d0, 256d0, 2048d0, -49152d0, -32768d0, 28672d0 /)
  real(8) :: disps(6) = (/ 0.5d0, 0.25d0, 2d0, 0d0, 0d0, 0d0 /)
  open(11, file='point_results.txt', status='replace')
  open(12, file='point_summary.txt', status='replace')
  call block(11, .true.)
  call block(12, .false.)
contains
  ! Format of the report writer for x: fixed or scientific by magnitude.
  function realfmt(w, nd, x) result(f)
    integer, intent(in) :: w, nd
    real(8), intent(in) :: x
    character(len=40) :: f
    integer :: k
    if (x == 0d0) then
      write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', nd, ')'
      return
    end if
    if (abs(x) <= dble(real(10d0**(1 - nd))) .or. abs(x) >= dble(real(10d0**nd))) then
      write(f, '(A,I2.2,A,I2.2,A)') '(1P,E', w, '.', nd, ')'
      return
    end if
    k = int(log10(abs(x)))
    if (k < 0) k = k - 1
    if (nd - k > nd + 2) then
      write(f, '(A,I2.2,A,I2.2,A)') '(1P,E', w, '.', nd, ')'
    else
      write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', nd - k, ')'
    end if
  end function
  subroutine line3(u, v)
    integer, intent(in) :: u
    real(8), intent(in) :: v(3)
    character(len=19) :: s(3)
    integer :: j
    do j = 1, 3
      write(s(j), realfmt(19, 5, v(j))) v(j)
    end do
    write(u, '(5X,3A19,A)') s, ' '
  end subroutine
  subroutine block(u, marked)
    integer, intent(in) :: u
    logical, intent(in) :: marked
    write(u, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')")
    write(u, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)") 'FT', 'FT', 'FT'
    call line3(u, xyz)
    write(u, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')")
    if (marked) then
      write(u, "(/,/,11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)") &
        ' LBS', ' ', ' LBS', ' ', ' LBS', ' '
    else
      write(u, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)") ' LBS', ' LBS', ' LBS'
    end if
    call line3(u, loads(1:3))
    if (marked) then
      write(u, "(/,10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,A2,A1)") &
        'LBS', '-', 'IN', ' ', 'LBS', '-', 'IN', ' ', 'LBS', '-', 'IN', ' '
    else
      write(u, "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)") &
        'LBS', '-', 'IN', 'LBS', '-', 'IN', 'LBS', '-', 'IN'
    end if
    call line3(u, loads(4:6))
    write(u, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')")
    if (marked) then
      write(u, "(/,/,10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)") &
        'IN', '*', 'IN', '*', 'IN', '*'
    else
      write(u, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)") 'IN', 'IN', 'IN'
    end if
    call line3(u, disps(1:3))
    if (marked) then
      write(u, "(/,10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)") &
        'RAD', '*', 'RAD', '*', 'RAD', '*'
    else
      write(u, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)") 'RAD', 'RAD', 'RAD'
    end if
    call line3(u, disps(4:6))
  end subroutine
end program
