! Expected TABLE C of a 3D deck in English units with forces in kips, written
! with the record layouts of the echo and the number formats that the
! magnitude rule gives for each value (worked by hand, noted per value).
! The CTest oracle_tablec_3d builds and runs it and compares what it writes with
! tests/expected/driver_tablec_3d.txt.
program tablec_3d
  implicit none
  character(len=80) :: name1, name2
  character(len=32) :: type1, type2
  integer :: k
  name1 = 'PUSH AND MOVE'
  name2 = 'CAP CONDITIONS AND TARGET'
  type1 = 'Wind, WN'
  type2 = 'Special, Sp'
  open(10, file='driver_tablec_3d.txt', status='replace')
  write(10,"(/,/,/,5X,'* TABLE C *  LOAD AND CONTROL PARAMETERS')")
  write(10,"(/,/,5X,'** LOAD CASES **',/)")
  write(10,"(/,5X,'NUMBER OF LOAD CASES :',I5)") 2
  ! ---- case 1
  write(10,"(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)") 1, name1
  write(10,"(5X,'LOAD TYPE    : ',A32)") type1
  write(10,"(5X,'SCALE FACTOR : ',F12.4,A)") 1.5d0, ' '          ! k = 0: 4 decimals
  write(10,"(/,5X,'* CONCENTRATED LOADS *',/)")
  write(10,"(4X,'NL ',' VERT.LOAD HR.LOAD Y HR.LOAD Z','  MOMENT X  MOMENT Y  MOMENT Z','   COORD X   COORD Y   COORD Z')")
  write(10,"(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3(5X,A2,3X))") &
       'KIP','KIP','KIP','KIP','-','IN','KIP','-','IN','KIP','-','IN','FT','FT','FT'
  ! 100 kips reaches 10^2: scientific; 2 kips and the zeros: 2 decimals
  write(10,"(2X,I4,1X,1P,E10.2,0P,8F10.2,A)") 1, 100d0, 2d0, 0d0, 0d0, 0d0, 0d0, 0d0, 2d0, 0d0, ' '
  write(10,"(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
  write(10,"(/,11X,' VER.LOAD X,',A3,5X,'HOR.LOAD Y,',A3,5X,'HOR.LOAD Z,',A3)") 'KIP','KIP','KIP'
  ! 150 (k = 2): 3 decimals; 3 and 0: 5 decimals
  write(10,"(8X,F18.3,F18.5,F18.5,A)") 150d0, 3d0, 0d0, ' '
  write(10,"(/,11X,' MOMENT X,',A3,A1,A2,3X,' MOMENT Y,',A3,A1,A2,3X,' MOMENT Z,',A3,A1,A2)") &
       'KIP','-','IN','KIP','-','IN','KIP','-','IN'
  ! -3600 (k = 3): 2 decimals
  write(10,"(8X,F18.5,F18.5,F18.2,A)") 0d0, 0d0, -3600d0, ' '
  write(10,"(/,5X,'* DISTRIBUTED LOADS *',/)")
  write(10,"(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y     SET_Z    FACTOR_Z')")
  write(10,"(5X,I4,3X,A6,3(I8,2X),4X,2X,I8,F14.4,I8,F14.4,A)") 1, 'GLOBAL', 1, 4, 1, 1, 1d0, 0, 0.5d0, ' '
  write(10,"(/,5X,'NOTE: FOR GLOBAL LOADING, AXIAL ','COMPONENT IS CONSIDERED AS ','CONCENTRATED LOAD AT PILE HEAD')")
  write(10,"(/,5X,'* DATA FOR INCREMENTAL/PUSHOVER ','ANALYSIS *',/)")
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'UX, FX    '
  write(10,"('  -  ',A10,'WILL BE KEPT CONSTANT FOR THE ANALYSIS')") 'UY, UY    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'RZ, MZ    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'UZ, FZ    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'RY, MY    '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'RX, MX    '
  write(10,"('  -  ',A10,'WILL BE KEPT CONSTANT FOR THE ANALYSIS')") 'D. LOAD   '
  write(10,"('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')") 'SOIL MOVE '
  write(10,"(/,5X,'* INCREMENTAL/PUSHOVER LOAD FACTORS *',/)")
  write(10,"(5X,'  NL       LOAD FACTOR')")
  ! default factors 0.1 .. 1.0 (k = 0): 5 decimals
  do k = 1, 10
    write(10,"(5X,I4,4X,F13.5,A)") k, dble(k) / 10d0, ' '
  end do
  write(10,"(/,5X,'* SOIL MOVEMENT *',/)")
  write(10,"(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y     SET_Z    FACTOR_Z')")
  write(10,"(5X,I4,3X,A6,3(I8,2X),4X,2X,I8,F14.4,I8,F14.4,A)") 1, 'LOCAL ', 2, 0, 0, 1, 2d0, 2, -1d0, ' '
  write(10,"(/,/,5X,'* THE LOADING IS STATIC *')")
  write(10,"(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = '," // &
       "G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,'MAX NO OF " // &
       "ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/,9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE " // &
       "ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR " // &
       "FOR LOAD INCREMENTS    ',14X,' = ',G12.5)") 1d-5, 2.5d-3, ' IN', 100, 50, 0.1d0, 0.01d0
  write(10,"(9X,'INCLUDE VARIATION OF AXIAL LOAD AT PILES')")
  write(10,"(9X,'* NOT FOR USER DEFINED LOAD SETTL. CURVE')")
  write(10,"(9X,'USE EI FROM PREVIOUS ITERATION          ')")
  write(10,"(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')")
  write(10,"(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')") 5
  ! ---- case 2
  write(10,"(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)") 2, name2
  write(10,"(5X,'LOAD TYPE    : ',A32)") type2
  write(10,"(5X,'SCALE FACTOR : ',F12.4,A)") 2d0, ' '
  write(10,"(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')")
  write(10,"(/,5X,'* CONCENTRATED LOADS *',/)")
  write(10,"(4X,'NL ',' VERT.LOAD HR.LOAD Y HR.LOAD Z','  MOMENT X  MOMENT Y  MOMENT Z','   COORD X   COORD Y   COORD Z')")
  write(10,"(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3(5X,A2,3X))") &
       'KIP','KIP','KIP','KIP','-','IN','KIP','-','IN','KIP','-','IN','FT','FT','FT'
  write(10,"(2X,I4,1X,9F10.2,A)") 1, 5d0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0, ' '
  write(10,"(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
  write(10,"(/,11X,' VER.LOAD X,',A3,5X,'HOR.LOAD Y,',A3,5X,'HOR.LOAD Z,',A3)") 'KIP','KIP','KIP'
  write(10,"(8X,3F18.5,A)") 0d0, 0d0, 0d0, ' '
  write(10,"(/,11X,' MOMENT X,',A3,A1,A2,3X,' MOMENT Y,',A3,A1,A2,3X,' MOMENT Z,',A3,A1,A2)") &
       'KIP','-','IN','KIP','-','IN','KIP','-','IN'
  write(10,"(8X,3F18.5,A)") 0d0, 0d0, 0d0, ' '
  write(10,"(/,5X,'* SPECIFIED DISPLACEMENTS/LOADS *',/)")
  write(10,"(5X,'- DOF 1 , ',5X,'VERT. DISP,',A3,5X,5X,F13.5,A)") 'IN', 0.5d0, ' '
  write(10,"(5X,'- DOF 2 , ',5X,'HOR.LOAD Y,',A3,5X,5X,F13.5,A)") 'KIP', 3d0, ' '
  write(10,"(5X,'- DOF 3 , ',5X,'HOR.LOAD Z,',A3,5X,5X,F13.5,A)") 'KIP', -1.5d0, ' '
  ! 250 kip-in (k = 2): 3 decimals
  write(10,"(5X,'- DOF 4 , ',5X,'  MOMENT X,',A3,A1,A2,2X,2X,F13.3,A)") 'KIP', '-', 'IN', 250d0, ' '
  ! 0.002 rad: k = -3, 8 decimals would exceed 7: scientific
  write(10,"(5X,'- DOF 5 , ',5X,'ROTATION Y,RAD',5X,5X,1P,E13.5,A)") 2d-3, ' '
  ! 40 kip-in (k = 1): 4 decimals
  write(10,"(5X,'- DOF 6 , ',5X,'  MOMENT Z,',A3,A1,A2,2X,2X,F13.4,A)") 'KIP', '-', 'IN', 40d0, ' '
  write(10,"(5X,'- LOCATION',5X,'  COORD. X,',A3,5X,5X,F13.5,A)") 'FT', 1d0, ' '
  write(10,"(5X,'- LOCATION',5X,'  COORD. Y,',A3,5X,5X,F13.5,A)") 'FT', 2d0, ' '
  write(10,"(5X,'- LOCATION',5X,'  COORD. Z,',A3,5X,5X,F13.5,A)") 'FT', -3d0, ' '
  write(10,"(/,5X,'* DATA FOR FOUNDATION STIFFNESS *')")
  write(10,"(/,5X,'- CONSIDER AXIAL LOADS IN PILES')")
  write(10,"(/,5X,'- BASED ON TARGET DEFLECTION   ')")
  write(10,"(/,5X,'  DISPLACEMENT Y = ',F13.5,' ',A2,A)") 0.5d0, 'IN', ' '
  write(10,"(5X,'  TOLERANCE (%)  = ',F12.4,A)") 5d0, ' '
  write(10,"(5X,'  ITERATIONS     = ',I5,A)") 10, ' '
  write(10,"(/,5X,'* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *',/)")
  write(10,"(5X,'  NL       DISP. LEVEL')")
  write(10,"(5X,I4,4X,F13.5,A)") 1, 0.5d0, ' '
  write(10,"(5X,I4,4X,F13.5,A)") 2, 1d0, ' '
  write(10,"(/,/,5X,'* THE LOADING IS CYCLIC *',/,/,5X,'NO. OF CYCLES =',F10.0)") 20d0
  write(10,"(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = '," // &
       "G12.5,/,9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION',4X,' = ',G12.5,A3,/,9X,'ALTER. " // &
       "TOLERANCE CONVERGENCE PILE CAP ROTATION  ',4X,' = ',G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE " // &
       "DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/," // &
       "9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN " // &
       "INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',G12.5)") &
       1d-4, 0.01d0, ' IN', 0.001d0, 1d-5, ' IN', 40, 200, 1d0, 0.125d0
  write(10,"(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')")
  close(10)
end program tablec_3d
