! Reference text of TABLE J (English units, forces in kips): two user sets,
! the first with a bilinear and a general curve, the second with one bilinear
! curve; then one generated set, whose report is copied line by line without
! trailing blanks (each line ends with one blank).
program table_j_user
  use echo_writers
  implicit none
  real(8) :: m1(3), k1(3), m2(4), k2(4)
  m1 = (/ 0d0, 500000d0, 500000d0 /); k1 = (/ 0d0, 0.001d0, 0.02d0 /)
  m2 = (/ 0d0, 200000d0, 400000d0, 450000d0 /); k2 = (/ 0d0, 0.0005d0, 0.002d0, 0.01d0 /)
  write(u, '(/,/,/,5X,''* TABLE J *   MOMENT CURVATURE SETS    '')')
  write(u, '(/,/,5X,''  USER DEFINED MOMENT CURVATURE'')')
  write(u, '(/,7X,''NUM OF SETS :'',I3)') 2
  write(u, '(/,/,7X,''CURVE SET'',I3,10X,''NUM OF CURVES'',I3,/)') 1, 2
  call jcurve(1, 1000d0, 3, m1, k1)
  call jcurve(2, -2500d0, 4, m2, k2)
  write(u, '(/,/,7X,''CURVE SET'',I3,10X,''NUM OF CURVES'',I3,/)') 2, 1
  call jcurve(1, 0d0, 3, m1, k1)
  write(u, '(/,/,5X,''  INTERNALLY GENERATED MOMENT CURVATURE'',/)')
  call charwr('SECTION 1  CURVES'); call lineendwr()
  call lineendwr()
  call charwr('   P =  100.0'); call lineendwr()
contains
  subroutine jcurve(c, p, n, m, k)
    integer, intent(in) :: c, n
    real(8), intent(in) :: p, m(n), k(n)
    integer :: j
    write(u, '(/,8X,''CURVE'',I3,6X,''        AXIAL LOAD '',3X,E10.3,A4,/)') c, p / 1000d0, 'KIPS'
    write(u, '(12X,''POINT'',14X,''MOMENT'',13X,''CURVATURE'',/,12X,''     '',13X,A4,''-'',A2,13X,''RADIAN/'',A2)') &
      'KIPS', 'IN', 'IN'
    do j = 1, n
      call blankwr(10); call intwr(5, j); call blankwr(11); call realwr(12, 5, m(j) / 1000d0)
      call blankwr(9); call realwr(12, 5, k(j)); call lineendwr()
    end do
  end subroutine
end program
