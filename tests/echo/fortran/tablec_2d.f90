! Expected TABLE C of a 2D deck in SI units: two load cases, the envelope
! options, two combinations and the load sets, written with the record
! layouts of the echo and the number formats that the magnitude rule gives
! for each value (worked by hand, noted per value).
! The CTest oracle_tablec_2d builds and runs it and compares what it writes with
! tests/expected/driver_tablec_2d.txt.
program tablec_2d
  implicit none
  character(len=80) :: n1, n2, c1, c2
  character(len=32) :: t1, t2
  character(len=26) :: short1, short2
  character(len=*), parameter :: ctrl0 = &
       "(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = '," // &
       "G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,'MAX NO OF " // &
       "ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/,9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE " // &
       "ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR " // &
       "FOR LOAD INCREMENTS    ',14X,' = ',G12.5)"
  character(len=*), parameter :: ctrl1 = &
       "(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = '," // &
       "G12.5,/,9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION',4X,' = ',G12.5,A3,/,9X,'ALTER. " // &
       "TOLERANCE CONVERGENCE PILE CAP ROTATION  ',4X,' = ',G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE " // &
       "DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/," // &
       "9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN " // &
       "INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',G12.5)"
  integer :: k
  double precision :: lv(11) = (/0.25d0, 0.5d0, 0.75d0, 1d0, 1.25d0, 1.5d0, 1.75d0, 2d0, 2.5d0, 3d0, 4d0/)
  n1 = 'LATERAL 2D'
  n2 = 'SPECIFIED 2D'
  c1 = 'ULTIMATE'
  c2 = 'NO TERMS'
  t1 = 'Dead, DL'
  t2 = 'Temperature, Tm'
  short1 = n1(1:26)
  short2 = n2(1:26)
  open(10, file='driver_tablec_2d.txt', status='replace')
  write(10,"(/,/,/,5X,'* TABLE C *  LOAD AND CONTROL PARAMETERS')")
  write(10,"(/,/,5X,'** LOAD CASES **',/)")
  write(10,"(/,5X,'NUMBER OF LOAD CASES :',I5)") 2
  ! ---- case 1
  write(10,"(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)") 1, n1
  write(10,"(5X,'LOAD TYPE    : ',A32)") t1
  write(10,"(5X,'SCALE FACTOR : ',F12.4,A)") 1d0, ' '
  write(10,"(/,5X,'* CONCENTRATED LOADS *',/)")
  write(10,"(5X,'  NL     VERT.LOAD     HOR.LOAD      ','MOMENT      COORD X      COORD Y')")
  write(10,"(6X,'          ',1X,A3,'       ',3X,A3,7X,2X,A3,A1,A2,'    ','    ',2X,A2,10X,A2)") &
       ' KN', ' KN', ' KN', '-', ' M', ' M', ' M'
  ! 100 (k = 2) 3 decimals; 20 (k = 1) 4; 5, 1.5, -0.5 5
  write(10,"(5X,I4,1X,F13.3,F13.4,3F13.5,A)") 1, 100d0, 20d0, 5d0, 1.5d0, -0.5d0, ' '
  write(10,"(5X,I4,1X,F13.5,F13.4,3F13.5,A)") 2, 0d0, -10d0, 0d0, 0d0, 2d0, ' '
  write(10,"(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
  write(10,"(/,13X,' VER.LOAD X,',A3,3X,' HOR.LOAD Y,',A3,3X,' MOMENT,',A3,A1,A2)") ' KN', ' KN', ' KN', '-', ' M'
  ! Fx 100; Fy 20 - 10 = 10; Mz = 5 + 1.5 x 20 + 0.5 x 100 = 85
  write(10,"(8X,F18.3,F18.4,F18.4,A)") 100d0, 10d0, 85d0, ' '
  write(10,"(/,5X,'* DISTRIBUTED LOADS *',/)")
  write(10,"(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y')")
  write(10,"(5X,I4,3X,A6,3(I8,2X),4X,2X,I8,F14.4,A)") 1, 'LOCAL ', 1, 0, 0, 2, 0.25d0, ' '
  ! eleven values are plain load levels
  write(10,"(/,5X,'* DATA FOR FOUNDATION STIFFNESS *',/,5X,'COMPUTED FOR EQUIVALENT ',5X,'CONCENTRATED LOAD AT ORIGIN',/)")
  write(10,"(/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',/)")
  write(10,"(5X,'  NL       LOAD LEVEL')")
  do k = 1, 11
    write(10,"(5X,I4,4X,F13.5,A)") k, lv(k), ' '
  end do
  write(10,"(/,5X,'* SOIL MOVEMENT *',/)")
  write(10,"(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y')")
  write(10,"(5X,I4,3X,A6,3(I8,2X),4X,2X,I8,F14.4,A)") 1, 'GLOBAL', 3, 1, 0, 1, 1d0, ' '
  write(10, ctrl0) 1d-3, 1d-6, '  M', 60, 70, 0.5d0, 0.05d0
  write(10,"(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')")
  ! ---- case 2
  write(10,"(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)") 2, n2
  write(10,"(5X,'LOAD TYPE    : ',A32)") t2
  write(10,"(5X,'SCALE FACTOR : ',F12.4,A)") 0.5d0, ' '
  write(10,"(/,5X,'* SPECIFIED DISPLACEMENTS/LOADS *',/)")
  write(10,"(5X,'- DOF 1 , ',5X,'VERT. LOAD,',A3,5X,5X,F13.3,A)") ' KN', 250d0, ' '
  ! 0.01: k = -3, scientific
  write(10,"(5X,'- DOF 2 , ',5X,'HOR. DISP.,',A3,5X,5X,1P,E13.5,A)") ' M', 1d-2, ' '
  write(10,"(5X,'- DOF 3 , ',5X,' ROTATION, RAD',5X,5X,F13.5,A)") 0d0, ' '
  write(10,"(5X,'- LOCATION',5X,'  COORD. X,',A3,5X,5X,F13.5,A)") ' M', 0.75d0, ' '
  write(10,"(5X,'- LOCATION',5X,'  COORD. Y,',A3,5X,5X,F13.5,A)") ' M', -1.25d0, ' '
  write(10,"(/,5X,'* DATA FOR INCREMENTAL/PUSHOVER ','ANALYSIS *',/)")
  write(10,"('  -  ',A10,'WILL BE KEPT CONSTANT FOR THE ANALYSIS')") 'UX, FX    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'UY, UY    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'RZ, MZ    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'D. LOAD   '
  write(10,"('  -  ',A10,'WILL BE KEPT CONSTANT FOR THE ANALYSIS')") 'SOIL MOVE '
  write(10,"(/,5X,'* INCREMENTAL/PUSHOVER LOAD FACTORS *',/)")
  write(10,"(5X,'  NL       LOAD FACTOR')")
  write(10,"(5X,I4,4X,F13.5,A)") 1, 0.5d0, ' '
  write(10,"(5X,I4,4X,F13.5,A)") 2, 1d0, ' '
  write(10,"(/,/,5X,'* THE LOADING IS STATIC *')")
  write(10, ctrl0) 1d-5, 1d-5, '  M', 100, 100, 1d0, 0.1d0
  write(10,"(9X,'PRINT RESULTS ONLY AT PILE CAP')")
  ! ---- envelopes of the cases
  write(10,"(/,/,5X,'** LOAD CASES ENVELOPES **',/)")
  write(10,"(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')")
  write(10,"(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')") 3
  ! ---- combinations
  write(10,"(/,/,/,5X,'** LOAD COMBINATIONS **',/)")
  write(10,"(/,5X,'NUMBER OF LOAD COMB. :',I5)") 2
  write(10,"(/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)") 1, c1
  write(10,"(5X,'BENDING RF : ',1P,G12.5,/,5X,'SHEAR RF   : ',1P,G12.5,/)") 0.9d0, 0.75d0
  write(10,"(5X,'  NL     LOAD NUMBER         LOAD NAME','                  LOAD FACTOR')")
  write(10,"(5X,I4,I10,10X,A26,5X,F12.5,A)") 1, 1, short1, 1.2d0, ' '
  write(10,"(5X,I4,I10,10X,A26,5X,F12.5,A)") 2, 2, short2, 1.6d0, ' '
  write(10,"(/,/,5X,'* THE LOADING IS STATIC *')")
  write(10, ctrl0) 1d-5, 1d-5, '  M', 100, 100, 0.25d0, 0.05d0
  write(10,"(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')")
  write(10,"(9X,'PRINT RESULTS EVERY ',I5,'NODE(S)')") 4
  write(10,"(/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)") 2, c2
  write(10,"(5X,'NOTE: LOAD COMB. WILL NOT BE ANALYZED')")
  write(10,"(5X,'BENDING RF : ',1P,G12.5,/,5X,'SHEAR RF   : ',1P,G12.5,/)") 1d0, 1d0
  write(10,"(/,/,5X,'* THE LOADING IS CYCLIC *',/,/,5X,'NO. OF CYCLES =',F10.0)") 100d0
  write(10, ctrl1) 1d-5, 2d-4, '  M', 3d-4, 1d-5, '  M', 100, 100, 1d0, 0.1d0
  write(10,"(9X,'INCLUDE VARIATION OF AXIAL LOAD AT PILES')")
  write(10,"(9X,'* NOT FOR USER DEFINED LOAD SETTL. CURVE')")
  write(10,"(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')")
  write(10,"(/,/,5X,'** LOAD COMBINATION ENVELOPES **',/)")
  write(10,"(9X,'PRINT RESULTS ONLY AT PILE CAP')")
  ! ---- sets
  write(10,"(/,/,/,5X,'** SETS OF DISTRIBUTED LOAD **',/)")
  write(10,"(/,5X,'NUMBER OF SETS :',I5)") 2
  write(10,"(/,5X,'DIST. LOAD SET : ',I5)") 1
  write(10,"(/,5X,'DIST. LOAD SET : ',I5)") 2
  write(10,"(5X,'  NL           DEPTH         LOAD ')")
  write(10,"(5X,15X,'(',A2,')',8X,'(',A3,'/',A2,')')") ' M', ' KN', ' M'
  ! depth 0 4 decimals, 10 (k = 1) 3; load 12.5 3, -3 4
  write(10,"(5X,I4,4X,F12.4,2X,F12.3,A)") 1, 0d0, 12.5d0, ' '
  write(10,"(5X,I4,4X,F12.3,2X,F12.4,A)") 2, 10d0, -3d0, ' '
  write(10,"(/,/,/,5X,'** SETS OF SOIL MOVEMENT **',/)")
  write(10,"(/,5X,'NUMBER OF SETS :',I5)") 1
  write(10,"(/,5X,'SOIL MOVE. SET : ',I5)") 1
  write(10,"(5X,'  NL           DEPTH         MOVE ')")
  write(10,"(5X,15X,'(',A2,')',10X,'(',A2,')')") ' M', ' M'
  ! movement 0.05: k = -2, 6 decimals
  write(10,"(5X,I4,4X,F12.4,2X,F12.6,A)") 1, 0d0, 0.05d0, ' '
  write(10,"(5X,I4,4X,F12.4,2X,F12.4,A)") 2, 5d0, 0d0, ' '
  close(10)
end program tablec_2d
