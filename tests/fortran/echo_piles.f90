! Expected pile-group tables of the echo tests. Usage: echo_piles list |
! d2d | d3d. Values are given here in internal units (inches, pounds,
! degrees), as the test puts them into the input rows.
program echo_piles
  use echo_lines
  implicit none
  character(len=20) :: sc
  real(8), parameter :: pi = 3.141592653589793d0
  call get_command_argument(1, sc)
  select case (trim(sc))
  case ('list')
    write(u, '(A)') 'd2d'
    write(u, '(A)') 'd3d'
  case ('d2d')
    call set_units(1, 0)
    call d2d()
  case ('d3d')
    call set_units(1, 1)
    call d3d()
  end select
contains
  subroutine d2d()
    ! Row 1: pinned, 4 piles, set 1, no p-y set, generated curve 3.
    ! Row 2: restrained, 2 piles, set 2, p-y set 1, user curve 2, modifiers 1.
    real(8) :: cx(2) = [0d0, 12d0], cy(2) = [-36d0, 36d0], sl(2) = [0d0, 45d0]
    real(8) :: st(2) = [24d0, 0d0], sp(2) = [0d0, 1.5d8], spc(2) = [36d0, 30d0]
    integer :: i
    write(u, '(/,/,/,5X,''* TABLE D *   ARRANGEMENT OF PILE GROUPS'')')
    write(u, '(/,7X,''GROUP   CONNECT   NO OF PILE   PILE PROP '',''   P-Y CURVE    L-S CURVE    R-F-L SET   '',''FACT. AXIAL LOAD'')')
    write(u, '(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)') 1, 'PIN', 4, 1, 0, 3, 'G', 0, 1.0d0
    write(u, '(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)') 2, 'RES', 2, 2, 1, 2, 'U', 1, 1.25d0
    write(u, '(/,7X,''GROUP'',5X,''VERT,'',A2,7X,''HOR,'',A2,4X,''SLOPE,'',A2,A1,A2,3X,''GROUND,'',A2,2X,''SPRING,'',A3,A1,A2,2X,''SPACING,'',A2)') &
      unit_len, unit_len, unit_disp, '/', unit_disp, unit_len, unit_force, '-', unit_disp, unit_len
    do i = 1, 2
      call blankwr(5); call intwr(5, i); call blankwr(3)
      call realwr(13, 5, ft(cx(i))); call realwr(13, 5, ft(cy(i)))
      call realwr(13, 5, tan(sl(i) * pi / 180d0)); call realwr(13, 5, ft(st(i)))
      call realwr(13, 5, kp(sp(i))); call realwr(13, 5, ft(spc(i)))
      call lineendwr()
    end do
  end subroutine
  subroutine d3d()
    ! Row 1: fixed about z, pinned about y, set 1, generated curves 1 and 1.
    ! Row 2: restrained both ways, set 2, p-y set 2, user curves 5 and 4,
    ! modifiers 2.
    real(8) :: v(9, 2)
    integer :: i, k
    v(:, 1) = [0d0, -36d0, 24d0, 0d0, 90d0, 0d0, 12d0, 0d0, 0d0]
    v(:, 2) = [6d0, 36d0, -24d0, 30d0, 80d0, 15d0, 0d0, 2.4d7, 1.2d7]
    write(u, '(/,/,/,5X,''* TABLE D *   ARRANGEMENT OF PILE GROUPS'')')
    write(u, '(/,3X,''  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP '','' P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET '')')
    write(u, '(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)') 1, 'FIX', 'PIN', 1, 0, 1, 'G', 1, 'G', 0
    write(u, '(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)') 2, 'RES', 'RES', 2, 2, 5, 'U', 4, 'U', 2
    write(u, '(/,5X,''GROUP'',1X,2X,''CorX,'',A2,4X,''CorY,'',A2,4X,''CorZ,'',A2,1X,'' ALPHA,'',A3,1X,''  BETA,'',A3,1X,'' THETA,'',A3,2X,''GROUND,'',A2,1X,''SPz,'',A3,A1,A2,1X,''SPy,'',A3,A1,A2)') &
      unit_len, unit_len, unit_len, unit_deg, unit_deg, unit_deg, unit_len, unit_force, '-', unit_disp, unit_force, '-', unit_disp
    do i = 1, 2
      call blankwr(4); call intwr(4, i); call blankwr(2)
      do k = 1, 9
        if (k > 1) call blankwr(1)
        if (k <= 3 .or. k == 7) then
          call realwr(10, 3, ft(v(k, i)))
        else if (k >= 8) then
          call realwr(10, 3, kp(v(k, i)))
        else
          call realwr(10, 3, v(k, i))
        end if
      end do
      call lineendwr()
    end do
  end subroutine
end program
