! Reference text of the p-y print list, TABLE G and TABLE H with user curves
! (English units, forces in kips, 2D): two print requests, one p-y set of two
! curves, one axial curve whose input points are (load, displacement).
program table_g_user
  use echo_writers
  implicit none
  real(8) :: pd(2), px(2), p1(3), y1(3), p2(2), y2(2), al(3), ad(3)
  integer :: k
  pd = (/ 120d0, 30d0 /)
  px = (/ 60d0, 240d0 /)
  p1 = (/ 0d0, 100d0, 200d0 /); y1 = (/ 0d0, 0.5d0, 1.5d0 /)
  p2 = (/ 0d0, 1500.5d0 /);     y2 = (/ 0d0, 2.25d0 /)
  al = (/ -100d0, 0d0, 100d0 /); ad = (/ -0.5d0, 0d0, 0.5d0 /)
  write(u, '(/,/,5X,''* DATA TO PRINT GENERATED P-Y CURVES *'')')
  write(u, '(/,5X,'' NUMBER OF CURVES TO PRINT : '',I5)') 2
  write(u, '(/,5X,''  CURVE NUMBER  '',''   PILE GROUP   '',''      DEPTH ('',A2,'')   '')') 'FT'
  do k = 1, 2
    call blankwr(5); call intwr(8, k); call blankwr(8); call intwr(8, 3 - k)
    call blankwr(10); call realwr(14, 5, pd(k) / 12d0); call lineendwr()
  end do
  write(u, '(/,/,/,5X,''* TABLE G *   INPUT P-Y CURVES'')')
  write(u, '(/,7X,''NUM OF SETS :'',I3)') 1
  write(u, '(/,/,7X,''SET'',I3,10X,''NUM OF CURVES'',I3,/)') 1, 2
  call gcurve(1, px(1), 3, p1, y1)
  call gcurve(2, px(2), 2, p2, y2)
  write(u, '(/,/,/,5X,''* TABLE H *   AXIAL LOAD VS DISPLACEMENT '')')
  write(u, '(/,5X,''USER DEFINED'','' AXIAL LOAD-DISPLACEMENT CURVES'')')
  write(u, '(/,7X,''NUM OF CURVES'',I3)') 1
  write(u, '(/,8X,''CURVE'',I3,10X,''NUM OF POINTS'',I3,/)') 1, 3
  write(u, '(7X,''DISPLACEMENT,'',A3,7X,''AXIAL LOAD,'',A3)') ' IN', 'KIP'
  do k = 1, 3
    call blankwr(10); call realwr(12, 5, ad(k)); call blankwr(9); call realwr(12, 5, al(k) / 1000d0)
    call lineendwr()
  end do
contains
  subroutine gcurve(c, x, n, p, y)
    integer, intent(in) :: c, n
    real(8), intent(in) :: x, p(n), y(n)
    integer :: j
    write(u, '(/,8X,''CURVE'',$)')
    call intwr(8, c); call blankwr(6)
    write(u, '(''DISTANCE FROM ORIGIN (X-COORD.)'',$)')
    call blankwr(3); call realwr(10, 5, x / 12d0)
    write(u, '(A3)') ' FT'
    call lineendwr()
    write(u, '(12X,''POINT'',13X,''P'',A4,17X,''Y'',A3)') ' LBS', ' IN'
    do j = 1, n
      call blankwr(10); call intwr(5, j); call blankwr(11); call realwr(12, 5, p(j))
      call blankwr(9); call realwr(12, 5, y(j)); call lineendwr()
    end do
  end subroutine
end program
