! Expected profile and p-y blocks of the curve-data file (tests/py/curve_export_test.cpp).
! One pile, head at x = 0, ground at x = 120 (a free length of 120 in), 400 in
! long, tapered from 18 in to 12 in; soft clay (c = 5 psi, 0.04 pci, e50 0.02)
! from 120 to 220 and from 280 to 400, user curves (no points) between.
! 3D: four divisions of 100 in, the 17 default points; 2D: two divisions of
! 200 in and the export deflections 0, 0.1, 0.5, 1, 5. Every half curve is
! the soft clay curve 0.5 pu (y / y50)**(1/3) (pu beyond 8 y50) at the division
! middle with the head diameter, times half a division.
! Files: curve_data_3d.txt, curve_data_2d.txt (LF ends; build.sh makes CR LF).
program py_curve_data
  implicit none
  double precision, parameter :: PI = 3.141592653589793d0
  real, parameter :: FR(17) = (/ 0.0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15, 0.225, &
                                 0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2 /)
  double precision :: ylist(5) = (/ 0d0, 0.1d0, 0.5d0, 1d0, 5d0 /)
  double precision :: y(17), p(17), xk, d, z, t
  integer :: k, j, np

  ! ------------------------------------------------------------------ 3D
  open(10, file='curve_data_3d.txt', status='replace')
  write(10,'(3I10)') 1, 4, 0
  write(10,'(1P,10X,6(1X,G15.8))') 400d0
  write(10,'(1P,10X,6(1X,G15.8))') 0d0, 36d0, -24d0
  write(10,'(1P,10X,6(1X,G15.8))') sin(PI/2), cos(PI/2)*cos(0d0), cos(PI/2)*sin(0d0)
  write(10,'(1P,10X,6(1X,G15.8))') -cos(PI/2), sin(PI/2)*cos(0d0), sin(PI/2)*sin(0d0)
  write(10,'(1P,10X,6(1X,G15.8))') 0d0, -sin(0d0), cos(0d0)
  xk = -50d0
  do k = 1, 4
    xk = xk + 100d0
    write(10,'(I10,F10.4)') k, xk
    d = 18d0 + xk * (12d0 - 18d0) / 400d0
    write(10,'(1P,10X,6(1X,G15.8))') d, 100d0, 5000d0, 4000d0, 29d6, 2d9
  end do
  write(10,'(3I10)') 1, 5, 1
  np = 17
  ! node 1 (x = 0): its division lies above the ground
  write(10,'(I10,F10.4)') 1, 0d0
  write(10,'(3I10)') 0, 0, 1
  ! node 2 (x = 100): the division below, middle 150, z = zeq = 30
  write(10,'(I10,F10.4)') 2, 100d0
  call clay(30d0, 50d0, .true.)
  write(10,'(3I10)') 1, 33, 1
  call mirrored()
  ! node 3 (x = 200): the division below is of user curves: the upper half stays
  write(10,'(I10,F10.4)') 3, 200d0
  write(10,'(3I10)') 1, 33, 1
  call mirrored()
  ! node 4 (x = 300): middle 350 in layer 3, zeq = 350 - 280 (no equivalent depth)
  write(10,'(I10,F10.4)') 4, 300d0
  call clay(70d0, 50d0, .true.)
  write(10,'(3I10)') 1, 33, 1
  call mirrored()
  ! tip node (x = 400): the lower half of the last division
  write(10,'(I10,F10.4)') 5, 400d0
  write(10,'(3I10)') 1, 33, 1
  call mirrored()
  close(10)

  ! ------------------------------------------------------------------ 2D
  open(10, file='curve_data_2d.txt', status='replace')
  write(10,'(3I10)') 1, 2, 0
  write(10,'(1P,10X,6(1X,G15.8))') 400d0
  write(10,'(1P,10X,6(1X,G15.8))') 0d0, 36d0
  t = PI / 2d0 - 0d0
  write(10,'(1P,10X,6(1X,G15.8))') cos(t), sin(t)
  write(10,'(1P,10X,6(1X,G15.8))') -sin(t), cos(t)
  xk = -100d0
  do k = 1, 2
    xk = xk + 200d0
    write(10,'(I10,F10.4)') k, xk
    d = 18d0 + xk * (12d0 - 18d0) / 400d0
    write(10,'(1P,10X,6(1X,G15.8))') d, 100d0, 5000d0, 29d6
  end do
  write(10,'(3I10)') 1, 3, 1
  np = 5
  write(10,'(I10,F10.4)') 1, 0d0
  write(10,'(3I10)') 0, 0, 1
  z = 0d0
  write(10,'(I10,F10.4)') 2, 200d0
  call clay(20d0, 100d0, .false.)
  write(10,'(3I10)') 1, 9, 1
  call mirrored()
  write(10,'(I10,F10.4)') 3, 400d0
  write(10,'(3I10)') 1, 9, 1
  call mirrored()
  close(10)

contains

  ! Half curve at the depth used zeq (D = 18 in), forces times half a division h2.
  subroutine clay(zeq, h2, default_points)
    double precision, intent(in) :: zeq, h2
    logical, intent(in) :: default_points
    double precision :: pu, y50
    y50 = 2.5d0 * 0.02d0 * 18d0
    pu = min(3d0 + 0.04d0 * zeq / 5d0 + 0.5d0 * zeq / 18d0, 9d0) * 5d0 * 18d0
    do j = 1, np
      if (default_points) then
        y(j) = 8d0 * y50 * dble(FR(j))
      else
        y(j) = ylist(j)
      end if
      if (y(j) <= 8d0 * y50) then
        p(j) = 0.5d0 * pu * (y(j) / y50)**dble(0.33333334)
      else
        p(j) = pu
      end if
      p(j) = p(j) * h2
    end do
  end subroutine

  subroutine mirrored()
    do j = 1, np - 1
      write(10,'(1P,I10,2(1X,G15.8))') j, -y(np + 1 - j), -p(np + 1 - j)
    end do
    do j = np, 2 * np - 1
      write(10,'(1P,I10,2(1X,G15.8))') j, y(j - np + 1), p(j - np + 1)
    end do
  end subroutine
end program py_curve_data
