! Expected report head and cap table for the head and cap scenarios of the
! echo tests. Usage: echo_head <scenario>, scenario h2d, h3d, b3d_off, b3d_fhd,
! b2d_springs, b2d_opt1, b2d_load.
program echo_head
  use echo_lines
  implicit none
  character(len=20) :: sc
  character(len=80) :: title
  call get_command_argument(1, sc)
  select case (trim(sc))
  case ('h2d')
    call set_units(1, 0)
    title = 'HEAD TEST 2D'
    call head(title, 2, [1, 0, 1, 1], 'ENGL')
  case ('h3d')
    call set_units(2, 0)
    title = 'HEAD TEST 3D, ALL OPTIONS'
    call head(title, 3, [0, 1, 1, 0], 'METR')
  case ('b3d_off')
    ! 3D, English units with kips: cap 10 x 6 x 3 ft, not embedded.
    call set_units(1, 1)
    call tableb(120d0, 72d0, 36d0, 0d0)
    write(u, '(/,5X,''* PILE CAP DIMENSIONS ARE NOT CONSIDERED'',/,5X,''  FOR THE PILE GROUP ANALYSIS '',/)')
  case ('b3d_fhd')
    ! 3D, SI: cap 8 x 5 x 1.5 m, equivalent diameter 2.5 m, option 3 with
    ! springs, 4 increments and the model with given parameters.
    call set_units(2, 0)
    call tableb(8d0, 5d0, 1.5d0, 2.5d0)
    call embedded()
    write(u, '(5X,''- USING EQUIVALENT LATERAL SPRING'')')
    write(u, '(5X,''  INCREMENTS = '',I5)') 4
    write(u, '(5X,''- USE FHD MODEL, PARAMETERS:    '')')
    write(u, '(5X,''  K50    ('',A3,''/'',A2,''/'',A2,'') = '',1P,G12.4,''   '',/,5X,''  F ULT  ('',A3,''/'',A2,'')    = '',G12.4,''   '',/,5X,''  Y MAX  ('',A2,'')        = '',G12.4)') &
      unit_forcein, unit_disp, unit_disp, 1500d0, unit_forcein, unit_disp, 300d0, unit_disp, 0.05d0
  case ('b2d_springs')
    ! 2D, English units in pounds: cap 4 x 3 x 2.5 ft, option 2 with springs.
    call set_units(1, 0)
    call tableb(48d0, 36d0, 30d0, 0d0)
    call embedded()
    write(u, '(5X,''- USING EQUIVALENT LATERAL SPRINGS'')')
    write(u, '(5X,''  INCREMENTS = '',I5)') 3
  case ('b2d_opt1')
    ! 2D, English units in pounds: option 1, embedded cap with no model lines.
    call set_units(1, 0)
    call tableb(48d0, 36d0, 30d0, 0d0)
    call embedded()
  case ('b2d_load')
    ! 2D, English units in pounds: option 3, lateral load, model from the
    ! soil parameters, equivalent diameter 2.5 ft.
    call set_units(1, 0)
    call tableb(48d0, 36d0, 30d0, 30d0)
    call embedded()
    write(u, '(5X,''- USING EQUIVALENT LATERAL LOAD'')')
    write(u, '(5X,''- USE FHD MODEL BASED ON SOIL '',''PARAMETERS'')')
  end select
contains
  subroutine head(title, at, opts, us)
    character(len=80), intent(in) :: title
    integer, intent(in) :: at, opts(4)
    character(len=4), intent(in) :: us
    write(u, '(/,/)')
    write(u, '(/,/,/,16X,''*****'',5X,''INPUT INFORMATION'',5X,''*****'')')
    write(u, '(/,/,5X,A80)') title
    write(u, '(/,5X,''ANALYSIS TYPE = '',I1,''D ANALYSIS'',5X)') at
    if (opts(1) == 1) write(u, '(/,5X,''ADJUST DEPTH FOR BATTER PILES'')')
    if (opts(2) == 1) write(u, '(/,5X,''GENERATE LOAD-DISP (AND T-R) CURVES BASED ON'','' SOIL PROFILE'')')
    if (opts(3) == 1) write(u, '(/,5X,''EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES'')')
    if (opts(4) == 1) write(u, '(/,5X,''CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI'')')
    write(u, '(/,5X,''UNITS SYSTEM  = '',A4)') us
  end subroutine
  subroutine tableb(l, w, t, d)
    real(8), intent(in) :: l, w, t, d
    write(u, '(/,/,/,5X,''* TABLE B *  PILE CAP OPTIONS'')')
    write(u, '(/,5X,''LENGTH,YY    ( '',A2,'' ) = '',1P,G12.4,''   '',/,5X,''WIDTH, ZZ    ( '',A2,'' ) = '',G12.4,''   '',/,5X,''THICKNESS,XX ( '',A2,'' ) = '',G12.4)') &
      unit_len, ft(l), unit_len, ft(w), unit_len, ft(t)
    if (d > 0d0) write(u, '(5X,''EQ. DIAMETER ( '',A2,'' ) = '',1P,G12.4)') unit_len, ft(d)
  end subroutine
  subroutine embedded()
    write(u, '(/,5X,''* PILE CAP IS EMBEDDED AND PASSIVE EARTH'',/,5X,''  RESISTANCE IN FRONT OF PILE CAP WILL '',''BE CONSIDERED'',/)')
  end subroutine
end program
