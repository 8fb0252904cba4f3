! Unit labels, print conversions and the labelled value lines of the section
! descriptions, for the echo expected texts.
module echo_lines
  use echo_writers
  implicit none
  integer :: units = 1, kips = 0, a_type = 2
  character(len=2) :: unit_len = 'FT', unit_dim = 'IN', unit_disp = 'IN'
  character(len=3) :: unit_len3 = ' FT', unit_force = 'LBS', unit_forcein = 'LBS'
  character(len=3) :: unit_deg = 'DEG'
contains
  subroutine set_units(us, k)
    integer, intent(in) :: us, k
    units = us; kips = k
    if (us == 2) then
      unit_len = ' M'; unit_dim = 'MM'; unit_disp = ' M'; unit_len3 = '  M'
      unit_force = ' KN'; unit_forcein = ' KN'
    else
      unit_len = 'FT'; unit_dim = 'IN'; unit_disp = 'IN'; unit_len3 = ' FT'
      unit_forcein = 'LBS'
      unit_force = 'LBS'
      if (k == 1) unit_force = 'KIP'
    end if
  end subroutine
  real(8) function ft(x)
    real(8), intent(in) :: x
    ft = x
    if (units /= 2) ft = x / 12d0
  end function
  real(8) function kp(x)
    real(8), intent(in) :: x
    kp = x
    if (units == 1 .and. kips == 1) kp = x / 1000d0
  end function
  real(8) function mm(x)
    real(8), intent(in) :: x
    mm = x
    if (units == 2) mm = x * 1000d0
  end function
  real(8) function mm2(x)
    real(8), intent(in) :: x
    mm2 = x
    if (units == 2) mm2 = x * 1000d0 * 1000d0
  end function
  real(8) function mm4(x)
    real(8), intent(in) :: x
    mm4 = x
    if (units == 2) mm4 = x * 1000d0 * 1000d0 * 1000d0 * 1000d0
  end function
  subroutine label(name)
    character(len=*), intent(in) :: name
    character(len=20) :: n20
    n20 = name
    write(u, '(5X,'' '',A20,'': '',$)') n20
  end subroutine
  subroutine vlen(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, mm(x)); write(u, '('' '',A2)') unit_dim
  end subroutine
  subroutine varea(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, mm2(x)); write(u, '('' '',A2,A2,A1)') unit_dim, '**', '2'
  end subroutine
  subroutine vstress(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, kp(x))
    write(u, '('' '',A3,A1,A2,A2,A1)') unit_force, '/', unit_disp, '**', '2'
  end subroutine
  subroutine vmoment(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, kp(x)); write(u, '('' '',A3,A1,A2)') unit_force, '-', unit_disp
  end subroutine
  subroutine vforce(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, kp(x)); write(u, '('' '',A3,A1,A2,A2,A1)') unit_force
  end subroutine
  subroutine vfrac(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, x); write(u, '('' '',A3,A1,A2,A2,A1)')
  end subroutine
  subroutine vnum(name, x)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: x
    call label(name); call realwr(13, 5, x); write(u, '()')
  end subroutine
  subroutine vcount(name, i)
    character(len=*), intent(in) :: name
    integer, intent(in) :: i
    call label(name); call intwr(13, i); write(u, '()')
  end subroutine
  ! Two-value lines of a tapered section.
  subroutine tlen(name, a, b)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: a, b
    call label(name); call realwr(13, 5, mm(a)); call blankwr(1)
    call charwr(unit_dim); call blankwr(7)
    call realwr(13, 5, mm(b)); write(u, '('' '',A2)') unit_dim
  end subroutine
  subroutine tstress(name, a, b)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: a, b
    call label(name); call realwr(13, 5, kp(a)); call blankwr(1)
    call charwr(unit_force); call charwr('/'); call charwr(unit_disp); call charwr('**'); call charwr('2')
    call realwr(13, 5, kp(b)); write(u, '('' '',A3,A1,A2,A2,A1)') unit_force, '/', unit_disp, '**', '2'
  end subroutine
  subroutine tmoment(name, a, b)
    character(len=*), intent(in) :: name
    real(8), intent(in) :: a, b
    call label(name); call realwr(13, 5, kp(a)); call blankwr(1)
    call charwr(unit_force); call charwr('-'); call charwr(unit_disp); call blankwr(3)
    call realwr(13, 5, kp(b)); write(u, '('' '',A3,A1,A2)') unit_force, '-', unit_disp
  end subroutine
end module
