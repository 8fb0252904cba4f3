! Reference writers for the echo expected texts: the number and text writers
! of the report, written the plain Fortran way, so that gfortran formats every
! field independently of the engine. '$' keeps the record open.
module echo_writers
  implicit none
  integer, parameter :: u = 6
contains
  subroutine realwr(w, nd, xin)
    integer, intent(in) :: w, nd
    real(8), intent(in) :: xin
    real(8) :: x, lower, upper
    integer :: k, d
    character(len=50) :: f
    x = xin
    if (x == 0d0 .or. abs(x) < 1d-50) then
      x = 0d0
      write(f, '(A,I2.2,A,I2.2,A)') '(   1F', w, '.', nd, ',$)'
    else
      lower = dble(real(10d0**(1 - nd)))
      upper = 10d0**nd
      if (abs(x) <= lower .or. abs(x) >= upper) then
        write(f, '(A,I2.2,A,I2.2,A)') '(1P,1E', w, '.', nd, ',$)'
      else
        k = int(log10(abs(x)))
        if (log10(abs(x)) < 0d0 .and. k < 0) k = k - 1
        d = nd - k
        if (d > nd + 2) then
          write(f, '(A,I2.2,A,I2.2,A)') '(1P,1E', w, '.', nd, ',$)'
        else
          write(f, '(A,I2.2,A,I2.2,A)') '(   1F', w, '.', d, ',$)'
        end if
      end if
    end if
    write(u, f) x
  end subroutine
  subroutine intwr(w, i)
    integer, intent(in) :: w, i
    character(len=20) :: f
    write(f, '(A,I2.2,A)') '(    I', w, ',$)'
    write(u, f) i
  end subroutine
  subroutine blankwr(n)
    integer, intent(in) :: n
    integer :: j
    do j = 1, n
      write(u, '(1H ,$)')
    end do
  end subroutine
  subroutine charwr(s)
    character(len=*), intent(in) :: s
    write(u, '(A,$)') s
  end subroutine
  subroutine lineendwr()
    write(u, '(1H )')
  end subroutine
end module
