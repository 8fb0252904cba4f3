! Expected Table N texts of the printed p-y curve tests (tests/py/curve_print_test.cpp),
! English units with forces in pounds, soft clay c = 5 psi, unit weight 0.04 pci,
! e50 = 0.02, pile head diameter 18 in. The echo report is written without the
! point rows (the test drops them: 21 blanks and two REALWR fields); the plot
! file in full, the soft clay curve 0.5 pu (y / y50)**(1/3) up to 8 y50 and pu
! beyond worked here. Files: tablen_main_echo.txt, tablen_main_plot.txt,
! tablen_user_echo.txt, tablen_cap_echo.txt (LF ends; build.sh makes CR LF).
program py_table_n
  implicit none
  character(len=*), parameter :: HEAD = "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,/,/,9X,"
  character(len=*), parameter :: DEPTH = "'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,"
  real, parameter :: FR(17) = (/ 0.0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15, 0.225, &
                                 0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2 /)
  integer :: j
  double precision :: y2(2) = (/ 0.1d0, 0.5d0 /)

  ! ---- main: every reason without an embedded cap, two generated curves
  open(10, file='tablen_main_echo.txt', status='replace')
  open(11, file='tablen_main_plot.txt', status='replace')
  write(10,"(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)") 8
  write(11,"(5X,'* GENERATED P-Y CURVES *',/,5X,I5)") 8
  write(10,HEAD//DEPTH//"'IS ABOVE OR EQUAL TO THE SOIL GROUND ','FOR REQUIRED PILE, ',F10.2,1X,A2)") 1, 1, 1d-7/12d0, 'FT', 0d0, 'FT'
  write(11,"(I5,I5,I5)") 1, 1, 0
  write(10,HEAD//DEPTH//"'IS ABOVE TOP OF REQUIRED PILE, ',F10.2,1X,A2)") 2, 1, -10d0/12d0, 'FT', 0d0, 'FT'
  write(11,"(I5,I5,I5)") 2, 1, 0
  write(10,HEAD//DEPTH//"'IS BELOW TIP OF REQUIRED PILE, ',F10.2,1X,A2)") 3, 1, 410d0/12d0, 'FT', 400d0/12d0, 'FT'
  write(11,"(I5,I5,I5)") 3, 1, 0
  write(10,HEAD//DEPTH//"'IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ',F10.2,1X,A2)") 4, 1, 24d0/12d0, 'FT', 24d0/12d0, 'FT'
  write(11,"(I5,I5,I5)") 4, 1, 0
  write(10,HEAD//"'CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ',F10.2,1X,A2,',',/,9X,'IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ',F10.2,1X,A2)") &
    5, 1, 400d0/12d0, 'FT', 400d0/12d0, 'FT'
  write(11,"(I5,I5,I5)") 5, 1, 0
  ! q6: x = z = 84 in, 17 default points
  write(10,HEAD//"'DEPTH BELOW ORIGIN        =',F10.2,1X,A2,/,/,9X,'NUMBER OF POINTS ON CURVE =',I5)") 6, 1, 84d0/12d0, 'FT', 17
  write(11,"(I5,I5,I5)") 6, 1, 17
  call clay_block(84d0, 84d0, 17)
  write(10,HEAD//"'CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ',F10.2,1X,A2,',',/,9X,'IS WITHIN LAYER ',I3,', WHICH IS SET AS USER DEFINED P-Y CURVES')") &
    7, 1, 150d0/12d0, 'FT', 2
  write(11,"(I5,I5,I5)") 7, 1, 0
  ! q8: x = 300 in layer 3 (top 200), zeq = 100 (no equivalent depth kept), two points
  write(10,HEAD//"'DEPTH BELOW ORIGIN        =',F10.2,1X,A2,/,/,9X,'NUMBER OF POINTS ON CURVE =',I5)") 8, 1, 300d0/12d0, 'FT', 2
  write(11,"(I5,I5,I5)") 8, 1, 2
  call clay_block(300d0, 100d0, 2)
  close(10)
  close(11)

  ! ---- user curves on, a pile with set 3
  open(10, file='tablen_user_echo.txt', status='replace')
  write(10,"(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)") 1
  write(10,HEAD//"'CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE',/,9X,'IS SET FOR THIS PILE (',I3,')')") 1, 1, 3
  close(10)

  ! ---- embedded cap 36 in thick, head at x = 100, ground at 24: x = 50 above
  ! the cap top, x = 80 printed at the cap level (cap width 48), x = 90 not
  open(10, file='tablen_cap_echo.txt', status='replace')
  write(10,"(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)") 3
  write(10,HEAD//DEPTH//"'IS ABOVE TOP OF PILE CAP, ',F10.2,1X,A2)") 1, 1, 50d0/12d0, 'FT', 64d0/12d0, 'FT'
  write(10,"(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,9X,'NUMBER OF POINTS ON CURVE =',I5)") 2, 80d0/12d0, 'FT', 17
  write(10,"(/,9X,'P-Y CURVE COMPUTED USING ','SOFT CLAY CRITERIA')")
  call clay_head(56d0, 56d0, 48d0)
  write(10,"(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,9X,'CURVE NOT GENERATED SINCE ONLY ONE CURVE ',/,9X,'AT PILE CAP LEVEL CAN BE PRINTED ')") 3, 90d0/12d0, 'FT'
  close(10)

contains

  subroutine clay_head(z, zeq, d)
    double precision, intent(in) :: z, zeq, d
    write(10,"(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',/,15X,A2,13X,A2,7X,A3,A1,A2,A2,A1,4X,A3,A1,A2,A2,A1)") &
      'FT', 'IN', 'LBS', '/', 'FT', '**', '2', 'LBS', '/', 'FT', '**', '3'
    write(10,"(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)") z / 12d0, d, 5d0*12*12, 0.04d0*12*12*12, 0.02d0
    write(10,"(13X,'EQ. DEPTH =',F8.2,1X,A2)") zeq / 12d0, 'FT'
    write(10,"(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)") 'IN', 'LBS', '/', 'IN'
  end subroutine

  ! Criterion line, header and plot points of a soft clay curve at x = z (layer 1)
  ! or deeper with the depth used zeq, D = 18 in.
  subroutine clay_block(x, zeq, np)
    double precision, intent(in) :: x, zeq
    integer, intent(in) :: np
    double precision :: pu, y50, y, p, xnp
    write(10,"(/,9X,'P-Y CURVE COMPUTED USING ','SOFT CLAY CRITERIA')")
    call clay_head(x, zeq, 18d0)
    y50 = 2.5d0 * 0.02d0 * 18d0
    xnp = 3d0 + 0.04d0 * zeq / 5d0 + 0.5d0 * zeq / 18d0
    pu = min(xnp, 9d0) * 5d0 * 18d0
    write(11,'(1X,1P,E24.14E3)') x
    do j = 1, np
      if (np == 17) then
        y = 8d0 * y50 * dble(FR(j))
      else
        y = y2(j)
      end if
      if (y <= 8d0 * y50) then
        p = 0.5d0 * pu * (y / y50)**dble(0.33333334)
      else
        p = pu
      end if
      write(11,"(1P,2(1X,G15.8))") y, p
    end do
  end subroutine
end program py_table_n
