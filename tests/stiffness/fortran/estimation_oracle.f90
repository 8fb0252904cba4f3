! Oracle of the stiffness-estimation tables: the headings, the flexibility
! and stiffness table, the load-displacement tables of a flexibility point
! and the report of a stiffness point, written the plain Fortran way from the
! layouts, for a few scenarios. The stiffness matrices are the inverses of
! the test's flexibility matrices worked by hand. Usage: estimation_oracle
! SCENARIO (writes results.txt, summary.txt, plot.txt, status.txt, log.txt in
! the current directory).
module oracle_writers
  implicit none
  integer, parameter :: ures = 11, usum = 12, uplot = 13, ustat = 14, ulog = 15
  character(len=3) :: force = 'KIP', rad = 'RAD'
  character(len=2) :: disp = 'IN'
  logical :: kips = .true.
contains
  subroutine realwr(u, w, nd, xin)
    integer, intent(in) :: u, w, nd
    real(8), intent(in) :: xin
    real(8) :: x, lower, upper
    integer :: k, d
    character(len=50) :: f
    x = xin
    if (x == 0d0 .or. abs(x) < 1d-50) then
      x = 0d0
      write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', nd, ')'
    else
      lower = dble(real(10d0**(1 - nd)))
      upper = 10d0**nd
      if (abs(x) <= lower .or. abs(x) >= upper) then
        write(f, '(A,I2.2,A,I2.2,A)') '(1P,E', w, '.', nd, ')'
      else
        k = int(log10(abs(x)))
        if (log10(abs(x)) < 0d0 .and. k < 0) k = k - 1
        d = nd - k
        if (d > nd + 2) then
          write(f, '(A,I2.2,A,I2.2,A)') '(1P,E', w, '.', nd, ')'
        else
          write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', d, ')'
        end if
      end if
    end if
    write(u, f, advance='no') x
  end subroutine
  subroutine intwr(u, w, i)
    integer, intent(in) :: u, w, i
    character(len=20) :: f
    write(f, '(A,I2.2,A)') '(I', w, ')'
    write(u, f, advance='no') i
  end subroutine
  subroutine blankwr(u, n)
    integer, intent(in) :: u, n
    if (n > 0) write(u, '(A)', advance='no') repeat(' ', n)
  end subroutine
  subroutine lineendwr(u)
    integer, intent(in) :: u
    write(u, '(A)') ' '
  end subroutine
  real(8) function lbtokips(x)
    real(8), intent(in) :: x
    lbtokips = x
    if (kips) lbtokips = x / 1000d0
  end function
  real(8) function kipstolb(x)
    real(8), intent(in) :: x
    kipstolb = x
    if (kips) kipstolb = x * 1000d0
  end function
  subroutine units(sys)
    character(len=*), intent(in) :: sys
    select case (sys)
    case ('kips')
      force = 'KIP'; disp = 'IN'; kips = .true.
    case ('lbs')
      force = 'LBS'; disp = 'IN'; kips = .false.
    case ('si')
      force = ' KN'; disp = ' M'; kips = .false.
    end select
  end subroutine
  subroutine stiffness_units(u, two_d)
    integer, intent(in) :: u
    logical, intent(in) :: two_d
    integer :: i
    if (two_d) then
      write(u, "(2X,'  DOF',6(I11,4X))") 1, 2, 3
      do i = 1, 2
        write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)") i, force, '/', disp, force, '/', disp, force, '/', rad
      end do
      write(u, "(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)") 3, force, force, force, '-', disp, '/', rad
    else
      write(u, "(2X,'  DOF',6(I11,4X))") 1, 2, 3, 4, 5, 6
      do i = 1, 3
        write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)") i, &
          force, '/', disp, force, '/', disp, force, '/', disp, force, '/', rad, force, '/', rad, force, '/', rad
      end do
      do i = 4, 6
        write(u, "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)") i, &
          force, force, force, force, '-', disp, '/', rad, force, '-', disp, '/', rad, force, '-', disp, '/', rad
      end do
    end if
  end subroutine
end module

program estimation_oracle
  use oracle_writers
  implicit none
  character(len=32) :: scenario
  call get_command_argument(1, scenario)
  open(ures, file='results.txt', status='replace')
  open(usum, file='summary.txt', status='replace')
  open(uplot, file='plot.txt', status='replace')
  open(ustat, file='status.txt', status='replace')
  open(ulog, file='log.txt', status='replace')
  select case (trim(scenario))
  case ('head2d')
    call units('kips'); call head(0, .true.)
  case ('head3d')
    call units('si'); call head(1, .false.)
  case ('dofskip3d')
    call units('lbs'); call dof_skip3d()
  case ('flex2d')
    call units('kips'); call flex2d()
  case ('flexdiag3d')
    call units('si'); call flexdiag3d()
  case ('points2d')
    call units('kips'); call points2d()
  case ('points3d')
    call units('lbs'); call points3d()
  case ('report3d')
    call units('si'); call report3d()
  case ('report2d')
    call units('kips'); call report2d()
  case ('pushcap2d')
    call units('kips'); call pushcap(.true.)
  case ('pushcap3d')
    call units('si'); call pushcap(.false.)
  end select
contains
  subroutine head(method, two_d)
    integer, intent(in) :: method
    logical, intent(in) :: two_d
    integer :: u
    write(ures, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(usum, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(uplot, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(ulog, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    do u = ures, usum
      if (method == 0) then
        write(u, "(5X,'- BASED ON TOTAL APPLIED LOAD  ')")
      else
        write(u, "(5X,'- BASED ON TARGET DEFLECTION   ')")
      end if
    end do
    do u = ures, usum
      write(u, "(/,4X,'UNITS, LOAD AND DISP')")
      if (two_d) then
        write(u, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X)") force, force, force, '-', disp
        write(u, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A3,6X)") disp, disp, rad
      else
        write(u, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X)") &
          force, force, force, force, '-', disp, force, '-', disp, force, '-', disp
        write(u, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A2,7X,6X,A3,6X,6X,A3,6X,6X,A3,6X)") disp, disp, disp, rad, rad, rad
      end if
    end do
    do u = ures, usum
      write(u, "(/,4X,'UNITS, STIFFNESS')")
      call stiffness_units(u, two_d)
    end do
  end subroutine

  ! Degree of freedom 2 of a 3D flexibility estimation with three levels
  ! and no force in it.
  subroutine dof_skip3d()
    integer :: u, k
    do u = ures, usum
      write(u, '(A)') ''
      write(u, "(5X,'DOF   : 2 (FORCE Y)')")
    end do
    write(uplot, "(5X,'CAP FLEX., 2, FORCE Y')")
    do u = ures, usum
      write(u, "(/,'             DOF NOT CONSIDERED',' SINCE APPLIED FORCE AT CAP IS ZERO')")
    end do
    do k = 1, 3
      write(ustat, "(6X,'DOF : ',I5,' POINT : ',I5)") 2, k
      write(ustat, "('    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO')")
    end do
    do k = 1, 3
      write(uplot, "(5X,I5,2X)", advance='no') -k
      call blankwr(uplot, 2)
      call realwr(uplot, 18, 8, 0d0)
      call lineendwr(uplot)
    end do
  end subroutine

  subroutine level_heads(l, factor)
    integer, intent(in) :: l
    real(8), intent(in) :: factor
    write(ures, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") l, factor
    write(usum, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") l, factor
    write(uplot, "(4X,'   N:',I5,'  FACTOR :',F10.4)") l, factor
  end subroutine

  subroutine plot_matrix(k, n)
    integer, intent(in) :: n
    real(8), intent(in) :: k(6, 6)
    integer :: i, j
    write(uplot, "(5X,5X,2X)", advance='no')
    call blankwr(uplot, 2)
    do i = 1, n
      call realwr(uplot, 18, 8, k(i, i)); call blankwr(uplot, 4)
    end do
    call lineendwr(uplot)
    do i = 1, n
      write(uplot, "(5X,I5,2X)", advance='no') i
      call blankwr(uplot, 2)
      do j = 1, n
        call realwr(uplot, 18, 8, k(i, j)); call blankwr(uplot, 4)
      end do
      call lineendwr(uplot)
    end do
  end subroutine

  ! Full 2D table in kips, two levels, degree of freedom 2 not estimated
  ! (unit rows): K of level 1 = [200 0 -1000; 0 1 0; -1000 0 10000],
  ! level 2 = [100 0 -500; 0 1 0; -500 0 5000].
  subroutine flex2d()
    real(8) :: k(6, 6), factors(2)
    integer :: u, l, i, j
    factors = (/ 0.5d0, 1.25d0 /)
    write(ures, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(usum, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(uplot, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(ulog, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    do u = ures, usum
      write(u, "(/,4X,'UNITS')")
      write(u, "(5X,' DOF ',4X,7(I9,9X))") 1, 2, 3
      do i = 1, 2
        write(u, "(5X,I5,4X,4X,A3,A1,A2,12X,A3,A1,A2,13X,A3,A1,A3)") i, force, '/', disp, force, '/', disp, force, '/', rad
      end do
      write(u, "(5X,I5,4X,6X,A3,15X,A3,11X,A3,A1,A2,A1,A3)") 3, force, force, force, '-', disp, '/', rad
    end do
    do l = 1, 2
      k = 0d0
      k(1, 1) = 200d0 / l; k(1, 3) = -1000d0 / l; k(3, 1) = -1000d0 / l; k(3, 3) = 10000d0 / l
      k(2, 2) = 1d0
      call level_heads(l, factors(l))
      k(2, 2) = k(2, 2) * 1000d0
      do u = ures, usum
        write(u, "(5X,' DOF ',4X,7(I9,9X))") 1, 2, 3
      end do
      do i = 1, 3
        do u = ures, usum
          write(u, "(5X,I5,2X)", advance='no') i
          call blankwr(u, 2)
          do j = 1, 3
            call realwr(u, 14, 5, lbtokips(k(i, j))); call blankwr(u, 4)
          end do
          call lineendwr(u)
        end do
      end do
      do u = usum, ures, -1
        write(u, "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',6(A3,A2))") 'K22', '  '
        write(u, "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ','OR APPLIED FORCE AT CAP IS ZERO',/,5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)")
      end do
      call plot_matrix(k, 3)
    end do
  end subroutine

  ! Diagonal 3D table in SI units, one level, degree of freedom 2 not
  ! estimated: K = diag(100, 1, 250, 2000, 4000, 20000).
  subroutine flexdiag3d()
    real(8) :: k(6, 6)
    integer :: u, d
    write(ures, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(usum, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(uplot, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(ulog, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    do u = ures, usum
      write(u, "(/,4X,'UNITS')")
      write(u, "(2X,5X,6(9X,'K',I1,I1,3X))") 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6
      write(u, "(11X,3X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,7X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)") &
        force, '/', disp, force, '/', disp, force, '/', disp, force, '-', disp, '/', rad, force, '-', disp, '/', rad, &
        force, '-', disp, '/', rad
    end do
    k = 0d0
    k(1, 1) = 100d0; k(2, 2) = 1d0; k(3, 3) = 250d0; k(4, 4) = 2000d0; k(5, 5) = 4000d0; k(6, 6) = 20000d0
    call level_heads(1, 1d0)
    call plot_matrix(k, 6)
    do u = ures, usum
      write(u, "(2X,5X,6(9X,'K',I1,I1,3X))") 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6
      call blankwr(u, 7)
      do d = 1, 6
        call realwr(u, 15, 5, lbtokips(k(d, d)))
      end do
      call lineendwr(u)
    end do
    do u = usum, ures, -1
      write(u, "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',6(A3,A2))") 'K22', '  '
      write(u, "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ','OR APPLIED FORCE AT CAP IS ZERO',/,5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)")
    end do
  end subroutine

  ! Point of degree of freedom 3 (the moment) of a 2D flexibility estimation
  ! in kips: levels 1 and 3 analysed, level 2 failed.
  subroutine points2d()
    real(8) :: f(3), uu(3, 3), s(3, 3)
    integer :: n(3), u, k, j
    n = (/ 1, -2, 3 /)
    f = (/ 1000d0, 0d0, 3000d0 /)
    uu = 0d0; s = 0d0
    uu(:, 1) = (/ 0.001d0, 0.002d0, 0.0003d0 /)
    uu(:, 3) = (/ 0.003d0, 0.006d0, 0.0009d0 /)
    s(:, 1) = (/ 1d-6, 2d-6, 3d-7 /)
    s(:, 3) = (/ 1d-6, 2d-6, 3d-7 /)
    write(ures, "(/,5X,'    N',5X,'MOMENT,',A3,A1,A2,3X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,'ROTATION Z,',A3)") &
      force, '-', disp, disp, disp, rad
    do k = 1, 3
      if (n(k) >= 1) then
        write(ures, "(5X,I5,2X)", advance='no') n(k)
        call blankwr(ures, 5); call realwr(ures, 14, 5, lbtokips(f(k))); call lineendwr(ures)
        call blankwr(ures, 29)
        do j = 1, 3
          call realwr(ures, 14, 5, uu(j, k)); call blankwr(ures, 4)
        end do
        call lineendwr(ures)
      else
        write(ures, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')") -n(k)
      end if
      write(uplot, "(5X,I5,2X)", advance='no') n(k)
      call blankwr(uplot, 2); call realwr(uplot, 18, 8, f(k)); call blankwr(uplot, 4)
      call realwr(uplot, 18, 8, uu(3, k)); call blankwr(uplot, 4)
      do j = 1, 3
        call realwr(uplot, 18, 8, uu(j, k)); call blankwr(uplot, 4)
      end do
      call lineendwr(uplot)
    end do
    do u = ures, usum
      write(u, "(/,5X,'    N',2X,6(9X,A1,I1,I1,6X))") 'S', 1, 3, 'S', 2, 3, 'S', 3, 3
      write(u, "(5X,'     ',5X,4X,A2,A1,A2,A1,A3,9X,A2,A1,A2,A1,A3,8X,A3,A1,A2,A1,A3,8X)") &
        disp, '/', disp, '-', force, disp, '/', disp, '-', force, rad, '/', disp, '-', force
    end do
    do k = 1, 3
      do u = ures, usum
        if (n(k) < 1) then
          write(u, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')") -n(k)
        else
          write(u, "(5X,I5,2X)", advance='no') n(k)
          call blankwr(u, 5)
          do j = 1, 3
            call realwr(u, 14, 5, kipstolb(s(j, k))); call blankwr(u, 4)
          end do
          call lineendwr(u)
        end if
      end do
    end do
  end subroutine

  ! Point of degree of freedom 1 of a 3D flexibility estimation in pounds,
  ! one level.
  subroutine points3d()
    real(8) :: uu(6), s(6), f
    integer :: u, j
    f = 50000d0
    uu = (/ 0.5d0, 0.01d0, 0d0, 0d0, 2.5d-4, -1d-5 /)
    s = uu / f
    write(ures, "(/,5X,'    N',5X,'FORCE,',A3,1X,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X,'DISP Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)") &
      force, disp, disp, disp, rad, rad, rad
    call blankwr(ures, 5); call intwr(ures, 5, 1); call realwr(ures, 15, 5, lbtokips(f)); call lineendwr(ures)
    call blankwr(ures, 10)
    do j = 1, 6
      call realwr(ures, 15, 5, uu(j))
    end do
    call lineendwr(ures)
    write(uplot, "(5X,I5,2X)", advance='no') 1
    call blankwr(uplot, 2); call realwr(uplot, 18, 8, f); call blankwr(uplot, 4)
    call realwr(uplot, 18, 8, uu(1)); call blankwr(uplot, 4)
    do j = 1, 6
      call realwr(uplot, 18, 8, uu(j)); call blankwr(uplot, 4)
    end do
    call lineendwr(uplot)
    write(ures, "(/,5X,'    N',6(9X,A1,I1,I1,3X))") 'S', 1, 1, 'S', 2, 1, 'S', 3, 1, 'S', 4, 1, 'S', 5, 1, 'S', 6, 1
    write(ures, "(1X,'       ',1X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,A3)") &
      disp, '/', force, disp, '/', force, disp, '/', force, rad, '/', force, rad, '/', force, rad, '/', force
    write(usum, "(/,5X,'    N',2X,6(9X,A1,I1,I1,6X))") 'S', 1, 1, 'S', 2, 1, 'S', 3, 1, 'S', 4, 1, 'S', 5, 1, 'S', 6, 1
    write(usum, "(1X,'       ',1X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,A3)") &
      disp, '/', force, disp, '/', force, disp, '/', force, rad, '/', force, rad, '/', force, rad, '/', force
    do u = ures, usum
      call blankwr(u, 5); call intwr(u, 5, 1)
      do j = 1, 6
        call realwr(u, 15, 5, kipstolb(s(j)))
      end do
      call lineendwr(u)
    end do
  end subroutine

  subroutine point_rows(u, load, d, n)
    integer, intent(in) :: u, n
    real(8), intent(in) :: load(6), d(6)
    integer :: i
    write(u, "(2X,' LOAD')", advance='no')
    do i = 1, n
      call realwr(u, 15, 5, lbtokips(load(i)))
    end do
    call lineendwr(u)
    write(u, "(2X,' DISP')", advance='no')
    do i = 1, n
      call realwr(u, 15, 5, d(i))
    end do
    call lineendwr(u)
  end subroutine

  subroutine plot_vector(v, n)
    integer, intent(in) :: n
    real(8), intent(in) :: v(6)
    integer :: i
    call blankwr(uplot, 7)
    do i = 1, n
      call realwr(uplot, 18, 8, v(i)); call blankwr(uplot, 5)
    end do
    call lineendwr(uplot)
  end subroutine

  ! 3D point 2 of a target-deflection estimation on the vertical movement
  ! (degree of freedom 3), SI units.
  subroutine report3d()
    real(8) :: load(6), d(6)
    integer :: u
    load = (/ 1200d0, 35d0, -4d0, 0.5d0, 80d0, -2.5d0 /)
    d = (/ 0.0125d0, 1d-3, -2d-4, 1d-6, 3d-5, -4d-7 /)
    write(usum, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") 2, 0.75d0
    write(uplot, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)") 2, 0.75d0
    do u = ures, usum
      write(u, "(5X,'  DISPLACEMENT Z,')", advance='no')
      write(u, "('  TARGET =')", advance='no'); call realwr(u, 13, 5, 0.015d0)
      write(u, "(' ',A2)", advance='no') disp
      write(u, "(' , COMPUTED =')", advance='no'); call realwr(u, 13, 5, 0.0125d0)
      write(u, "(' ',A2)", advance='no') disp
      call lineendwr(u)
    end do
    write(uplot, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
    call plot_vector(load, 6)
    write(uplot, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')")
    call plot_vector(d, 6)
    do u = ures, usum
      call point_rows(u, load, d, 6)
    end do
  end subroutine

  ! 2D point 1 of a target-deflection estimation on the rotation (entered as
  ! degree of freedom 6), forces in kips.
  subroutine report2d()
    real(8) :: load(6), d(6)
    integer :: u
    load = 0d0; d = 0d0
    load(1:3) = (/ 150000d0, 20000d0, -1.2d6 /)
    d(1:3) = (/ 0.25d0, 0.04d0, 0.002d0 /)
    write(usum, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") 1, 1.5d0
    write(uplot, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)") 1, 1.5d0
    do u = ures, usum
      write(u, "(5X,'      ROTATION Z,')", advance='no')
      write(u, "('  TARGET =')", advance='no'); call realwr(u, 13, 5, 0.003d0)
      write(u, "(' , COMPUTED =')", advance='no'); call realwr(u, 13, 5, 0.002d0)
      call lineendwr(u)
    end do
    write(uplot, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
    call plot_vector(load, 3)
    write(uplot, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')")
    call plot_vector(d, 3)
    do u = ures, usum
      call point_rows(u, load, d, 3)
    end do
  end subroutine
  ! Cap results of pushover point 3 at factor 0.75.
  subroutine pushcap(two_d)
    logical, intent(in) :: two_d
    real(8) :: load(6), d(6)
    integer :: u, n, k
    n = 6
    if (two_d) n = 3
    load = (/ 150000d0, -2500d0, 1.25d6, 0d0, 80d0, -3.5d5 /)
    d = (/ 0.5d0, 0.0125d0, -2.5d-4, 0d0, 1d-6, 3.75d-3 /)
    write(usum, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") 3, 0.75d0
    write(ures, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") 3, 0.75d0
    write(uplot, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)") 3, 0.75d0
    write(uplot, "(6X,'* COMPUTATION ON PILE CAP *')")
    write(uplot, "(6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
    call blankwr(uplot, 7)
    do k = 1, n
      call realwr(uplot, 18, 8, load(k)); call blankwr(uplot, 5)
    end do
    call lineendwr(uplot)
    write(uplot, "(6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')")
    call blankwr(uplot, 7)
    do k = 1, n
      call realwr(uplot, 18, 8, d(k)); call blankwr(uplot, 5)
    end do
    call lineendwr(uplot)
    do u = ures, usum
      write(u, "(/,6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
      if (two_d) then
        write(u, "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,2X,'   MZ,',A3,A1,A2,5X)") force, force, force, '-', disp
      else
        write(u, "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,6X,'   FZ,',A3,4X,'   MX,',A3,A1,A2,3X,'   MY,',A3,A1,A2,3X,'   MZ,',A3,A1,A2,5X)") &
          force, force, force, force, '-', disp, force, '-', disp, force, '-', disp
      end if
      call blankwr(u, 7)
      do k = 1, n
        call realwr(u, 15, 5, lbtokips(load(k)))
      end do
      call lineendwr(u)
      write(u, "(/,6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')")
      if (two_d) then
        write(u, "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   RZ,',A3,6X)") disp, disp, rad
      else
        write(u, "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   UZ,',A2,7X,'   RX,',A3,6X,'   RY,',A3,6X,'   RZ,',A3,6X)") &
          disp, disp, disp, rad, rad, rad
      end if
      call blankwr(u, 7)
      do k = 1, n
        call realwr(u, 15, 5, d(k))
      end do
      call lineendwr(u)
    end do
  end subroutine
end program
