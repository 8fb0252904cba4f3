! Reference text of the tail of the summary report of a 3D pushover point
! (the extremes along the piles and the plastic-hinge table) for the small
! group of tests/reports/pushover_piles_test.cpp, written the plain Fortran
! way from the layouts. Output: pushover_tail.txt. '$' keeps a record open.
module push_io
  implicit none
contains
  ! Format of REALWR for x (k = log10|x| truncated, less 1 when negative).
  function realfmt(w, nd, x) result(f)
    integer, intent(in) :: w, nd
    real(8), intent(in) :: x
    character(len=40) :: f
    integer :: k
    if (x == 0d0) then
      write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', nd, ')'
      return
    end if
    k = int(log10(abs(x)))
    if (k < 0) k = k - 1
    write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', nd - k, ')'
  end function
  subroutine realwr(u, w, nd, x)
    integer, intent(in) :: u, w, nd
    real(8), intent(in) :: x
    character(len=99) :: s
    write(s, realfmt(w, nd, x)) x
    write(u, '(A,$)') s(1:w)
  end subroutine
  subroutine lineend(u)
    integer, intent(in) :: u
    write(u, '(A)') ' '
  end subroutine
end module

program pushover_oracle
  use push_io
  implicit none
  integer, parameter :: u = 11
  ! Columns 2 and 12 of piles 1 (2 increments of 12 in) and 2 (3 of 24 in).
  real(8) :: col(0:3, 2, 2), dx(2), v, d, ext(2, 2), dep(2, 2), pv(2, 2), pd(2, 2)
  integer :: nn(2), pile(2, 2), i, j, c, m
  character(len=5) :: dir(2) = (/ 'Z-DIR', 'Y-DIR' /)
  col = 0d0
  col(0:2, 1, 1) = (/ 0d0, 0.5d0, 0.25d0 /)
  col(0:3, 1, 2) = (/ 0d0, 0.25d0, 0.5d0, 0.5d0 /)
  col(0:2, 2, 1) = (/ 1000d0, 2000d0, -3000d0 /)
  col(0:3, 2, 2) = (/ 0d0, 5000d0, 4000d0, -8000d0 /)
  dx = (/ 12d0, 24d0 /)
  nn = (/ 2, 3 /)
  open(u, file='pushover_tail.txt', status='replace')
  ! m = 1 minima, 2 maxima; per pile the first node holding the extreme,
  ! over the piles the lowest pile on ties.
  do m = 1, 2
    do i = 1, 2
      do c = 1, 2
        pv(c, i) = col(0, c, i)
        pd(c, i) = 0d0
        do j = 1, nn(i)
          v = col(j, c, i)
          if ((m == 1 .and. v < pv(c, i)) .or. (m == 2 .and. v > pv(c, i))) then
            pv(c, i) = v
            pd(c, i) = j * dx(i)
          end if
        end do
      end do
    end do
    do c = 1, 2
      ext(c, m) = pv(c, 1); dep(c, m) = pd(c, 1); pile(c, m) = 1
      if ((m == 1 .and. pv(c, 2) < ext(c, m)) .or. (m == 2 .and. pv(c, 2) > ext(c, m))) then
        ext(c, m) = pv(c, 2); dep(c, m) = pd(c, 2); pile(c, m) = 2
      end if
    end do
    if (m == 1) write(u, '(10X,''Min.'',$)')
    if (m == 2) write(u, '(10X,''Max.'',$)')
    call realwr(u, 12, 4, ext(1, m))
    call realwr(u, 12, 4, ext(2, m) / 1000d0)
    call lineend(u)
    write(u, '(7X,''Pile N.  '',$)')
    do c = 1, 2
      ! (a trailing 6X before '$' would be dropped by gfortran)
      write(u, '(I6,A,$)') pile(c, m), '      '
    end do
    call lineend(u)
    write(u, '(9X,A5,$)') 'x(FT)'
    do c = 1, 2
      call realwr(u, 12, 4, dep(c, m) / 12d0)
    end do
    call lineend(u)
  end do
  ! Hinges: z on pile 1 at nodes 2-3 (one zone), z on pile 2 at the head,
  ! y on pile 2 at node 4.
  write(u, '(/,7X,''* FORMATION OF PLASTIC HINGES IN PILES *   '')')
  write(u, '(/,7X,'' PILE     DIR          DEPTH  (FT)         '')')
  call hinge(1, 1, 1d0 * dx(1))
  call hinge(2, 1, 0d0)
  call hinge(2, 2, 3d0 * dx(2))
  close(u)
contains
  subroutine hinge(p, k, depth)
    integer, intent(in) :: p, k
    real(8), intent(in) :: depth
    write(u, '(5X,I6,5X,A5,A,$)') p, dir(k), '     '
    call realwr(u, 13, 4, depth / 12d0)
    call lineend(u)
  end subroutine
end program
