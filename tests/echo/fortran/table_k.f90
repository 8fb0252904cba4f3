! Reference layout of TABLES J1, J2 and K for the group-factor echo tests.
! Two piles 24 in (English) or 0.6 m (SI) apart along y, diameter 12 in or
! 0.3 m; the factors are worked here from the pair-factor formulas.
! Usage: table_k a|b|c|d|f
program table_k
  use echo_writers
  implicit none
  character(len=4) :: s
  real(8) :: trail, lead, side
  call get_command_argument(1, s)
  trail = 0.47999998927116394d0*2d0**0.3799999952316284d0
  lead = 0.699999988079071d0*2d0**0.25999999046325684d0
  side = 0.6399999856948853d0*2d0**0.3400000035762787d0
  select case (trim(s))
  case ('a')  ! English 3D, option 1, Hy = 300, Hz = -400, with J1 and J2
    write(u, "(/,/,/,5X,'* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ')")
    write(u, "(/,7X,'NUM OF SETS :',I3)") 1
    write(u, "(/,8X,'  SET',I3,10X,'NUM OF POINTS',I3,/)") 1, 2
    write(u, "(12X,'     DEPTH,',A2,10X,'P-FACTOR   ',10X,'Y-FACTOR   ')") 'FT'
    call blankwr(11); call realwr(12, 5, 10d0); call blankwr(9); call realwr(12, 5, 0.5d0)
    call blankwr(9); call realwr(12, 5, 1d0); call lineendwr()
    call blankwr(11); call realwr(12, 5, 20d0); call blankwr(9); call realwr(12, 5, 0.7d0)
    call blankwr(9); call realwr(12, 5, 1.2d0); call lineendwr()
    write(u, "(/,/,/,5X,'* TABLE J2 *  SOIL MOVEMENT DATA       ')")
    write(u, "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',13X,'MOVE Z-DIR',/,12X,'     ',9X,2X,A2,18X,A2,18X,A2)") &
      'FT', 'IN', 'IN'
    call blankwr(10); call intwr(5, 1); call blankwr(11); call realwr(12, 5, 0d0); call blankwr(9)
    call realwr(12, 5, 1d0); call blankwr(9); call realwr(12, 5, 0.5d0); call lineendwr()
    call blankwr(10); call intwr(5, 2); call blankwr(11); call realwr(12, 5, 10d0); call blankwr(9)
    call realwr(12, 5, 0d0); call blankwr(9); call realwr(12, 5, 0d0); call lineendwr()
    call head()
    write(u, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)") 12d0, ' IN'
    call h12('(+)', '(-)', 'ESTIMATED ASSUMING MOVEMENT IN', 'THE DIRECTION OF Y-FORCE ', 'THE DIRECTION OF Z-FORCE ')
  case ('b')  ! SI 3D, option 3, defined movement (+1, -1): D in metres
    call head()
    write(u, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)") 0.3d0, '  M'
    call h12('(+)', '(-)', 'ESTIMATED BASED ON DEFINED MOVEMENT IN', 'THE Y-DIRECTION OF ', 'THE Z-DIRECTION OF ')
  case ('c')  ! SI 3D, option 1, no load case: D in millimetres
    call head()
    write(u, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)") 300d0, ' MM'
    call h12('(+)', '(+)', 'ESTIMATED ASSUMING MOVEMENT IN', 'THE DIRECTION OF Y-FORCE ', 'THE DIRECTION OF Z-FORCE ')
  case ('d')  ! 2D, option 0
    call head()
    write(u, "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',/,7X,'ARE NOT CONSIDERED        ',/)")
  case ('f')  ! English 3D, option 2: the TABLE D pairs (0.9, 1.0 and 0.7, 1.0)
    call head()
    write(u, "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION',/,7X,'" // &
      "                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)")
    call row(1, 0.9d0, 1d0); call row(2, 0.9d0, 1d0)
    write(u, "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION',/,7X,'" // &
      "                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)")
    call row(1, 0.7d0, 1d0); call row(2, 0.7d0, 1d0)
  end select
contains
  subroutine head()
    write(u, "(/,/,/,5X,'* TABLE K *   REDUCTION FACTORS        ')")
  end subroutine
  subroutine row(i, p, y)
    integer, intent(in) :: i
    real(8), intent(in) :: p, y
    call blankwr(12); call intwr(5, i); call blankwr(5); call realwr(12, 4, p)
    call blankwr(1); call realwr(12, 4, y); call lineendwr()
  end subroutine
  ! The Y list (sense sy) and the Z list (sense sz) of the two piles.
  subroutine h12(sy, sz, how, ydir, zdir)
    character(len=*), intent(in) :: sy, sz, how, ydir, zdir
    write(u, "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION',/,7X,A,1X,A,A3,/,7X," // &
      "'                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)") how, ydir, sy
    if (sy == '(+)') then
      call row(1, trail, 1d0); call row(2, lead, 1d0)
    else
      call row(1, lead, 1d0); call row(2, trail, 1d0)
    end if
    write(u, "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION',/,7X,A,1X,A,A3,/,7X," // &
      "'                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)") how, zdir, sz
    call row(1, side, 1d0); call row(2, side, 1d0)
  end subroutine
end program table_k
