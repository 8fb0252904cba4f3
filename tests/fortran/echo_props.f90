! Expected pile-properties tables of the echo tests. Usage: echo_props list |
! e2d | e3d. Section values are given in internal units (inches and pounds,
! or metres and kilonewtons), as the test puts them into the input records.
program echo_props
  use echo_lines
  implicit none
  character(len=20) :: sc
  call get_command_argument(1, sc)
  select case (trim(sc))
  case ('list')
    write(u, '(A)') 'e2d'
    write(u, '(A)') 'e3d'
  case ('e2d')
    call set_units(1, 0)
    a_type = 2
    call e2d()
  case ('e3d')
    call set_units(2, 0)
    a_type = 3
    call e3d()
  end select
contains
  subroutine heading()
    write(u, '(/,/,/,5X,''* TABLE E *   PILE GEOMETRY AND PROPERTIES '',/,5X,''              PILE TYPE = 1 - DRIVEN PILE'',/,5X,''                        = 2 - DRILLED SHAFT'')')
    write(u, '(/,7X,''PROP  '','' SECTS '',''  INC  '',''   PILE TYPE'',6X,''LENGTH,'',A3,4X)') unit_len3
  end subroutine
  subroutine set_line(p, n, inc, typ, length)
    integer, intent(in) :: p, n, inc, typ
    real(8), intent(in) :: length
    call blankwr(5); call intwr(5, p); call intwr(7, n); call intwr(8, inc); call intwr(11, typ)
    call blankwr(3); call realwr(16, 4, ft(length)); call lineendwr()
  end subroutine
  subroutine sections_head()
    write(u, '(/,5X,''* PILE SECTIONS *'')')
    write(u, '(/,7X,''PROP    '',''SECT'',6X,''FROM,'',A2,9X,''TO,'',A2,4X,''CROSS SECT'',2X)') unit_len, unit_len
  end subroutine
  subroutine section_line(p, j, a, b, cs)
    integer, intent(in) :: p, j, cs
    real(8), intent(in) :: a, b
    call blankwr(5); call intwr(5, p); call intwr(8, j); call blankwr(1)
    call realwr(14, 5, ft(a)); call realwr(15, 5, ft(b)); call intwr(8, cs); call lineendwr()
  end subroutine
  subroutine cs_head(s, name)
    integer, intent(in) :: s
    character(len=*), intent(in) :: name
    character(len=32) :: n32
    n32 = name
    write(u, '(/,5X,'' CROSS SECTION       : '',I5,/,5X,'' SECTION NAME        : '',A32)') s, n32
  end subroutine
  subroutine shape_name(name)
    character(len=*), intent(in) :: name
    character(len=32) :: n32
    n32 = name
    write(u, '(5X,'' AISC SECTION NAME   : '',A32)') n32
  end subroutine
  subroutine class_line(t)
    character(len=*), intent(in) :: t
    write(u, '(5X,'' CROSS SECTION TYPE  :'',A)') t
  end subroutine
  subroutine nonlinear_type()
    write(u, '(5X,'' TYPE                : '','' NONLINEAR'')')
  end subroutine

  ! ------------------------------------------------------------ 2D, English
  subroutine e2d()
    call heading()
    call set_line(1, 2, 30, 1, 600d0)
    call set_line(2, 1, 40, 2, 480d0)
    call sections_head()
    call section_line(1, 1, 0d0, 240d0, 1)
    call section_line(1, 2, 240d0, 600d0, 2)
    call section_line(2, 1, 0d0, 480d0, 3)
    write(u, '(/,5X,''* PILE CROSS SECTIONS *'')')
    ! 1: general elastic section with a specified moment capacity
    call cs_head(1, 'GENERAL 24IN')
    write(u, '(5X,'' TYPE'',16X,'': '','' ELASTIC WITH'')')
    write(u, '(5X,5X,16X,2X,'' SPEC. MOMENT CAPACITY'')')
    call class_line(' GENERAL SECTION  ')
    call vlen('EQUIVALENT DIAMETER', 24d0)
    call vstress('YOUNG MODULUS', 29d6)
    call vmoment('PLASTIC MOMENT', 2d6)
    ! 2: tapered circular pipe
    call cs_head(2, 'TAPERED PIPE')
    write(u, '(5X,'' TYPE                : '','' ELASTIC'')')
    call class_line(' CIRCULAR PIPE    ')
    write(u, '(5X,'' TAPERED SECTION       '',''         TOP                  BOTTOM'')')
    call tlen('EXTERNAL DIAMETER', 24d0, 18d0)
    call tlen('INTERNAL DIAMETER', 22d0, 16d0)
    call tstress('YOUNG MODULUS', 29d6, 29d6)
    ! 3: round concrete shaft, circular bars, spiral confinement, hardening
    call cs_head(3, 'SHAFT 36IN')
    call nonlinear_type()
    call class_line(' ROUND CONCRETE SHAFT       ')
    call vlen('EXTERNAL DIAMETER', 36d0)
    call vstress('CONCRETE FC', 4000d0)
    call vcount('NUMBER REBARS', 2)
    call vlen('DIAMETER REINF.', 1.128d0)
    call varea('AREA REINFORCEMENT', 1d0)
    call vstress('ES REINFORCEMENT', 29d6)
    call vstress('FY REINFORCEMENT', 60000d0)
    call label('REINF. LAYOUT'); write(u, '(5X,'' CIRCULAR    '')')
    call vlen('COVER', 3d0)
    write(u, '(5X,'' REINF. COORDS       : '',$)'); call blankwr(7)
    write(u, '('' '',A2,$)') unit_dim; call blankwr(13); write(u, '('' '',A2,$)') unit_dim; call lineendwr()
    call coords('(5X,'' - REBAR '',I4,7X,'' : '',$)', 1, 0d0, 14d0)
    call coords('(5X,'' - REBAR '',I4,7X,'' : '',$)', 2, 0d0, -14d0)
    call vstress('EQ. YOUNG MODULUS', 3.6d6)
    write(u, '(5X,'' CONFINED SECTION      '',$)'); call lineendwr()
    call label('TRANSV. REINF. TYPE'); write(u, '(5X,'' SPIRAL      '')')
    call vcount('NUMBER TR. REBARS', 1)
    call vlen('DIAMETER TR. REINF.', 0.625d0)
    call varea('AREA TRANSV. REINF.', 0.31d0)
    call vlen('SPACING TR. REINF.', 6d0)
    call vstress('FY TRANSV. REINF.', 60000d0)
    write(u, '(5X,'' USE STRAIN HARDENING MODEL '')')
    call vnum('ESH', 0.01d0)
    call vnum('ESU', 0.09d0)
    call vnum('FU/FY', 1.5d0)
    ! 4: rectangular concrete pile, rectangular bars, hoops with legs
    call cs_head(4, 'RECT PILE 18X24')
    call nonlinear_type()
    call class_line(' RECTANGULAR CONCRETE PILE  ')
    call vlen('EQUIVALENT DIAMETER', 23.9d0)
    call vlen('EXTERNAL WIDTH', 18d0)
    call vlen('EXTERNAL DEPTH', 24d0)
    call vstress('CONCRETE FC', 5000d0)
    call vcount('NUMBER REBARS', 1)
    call vlen('DIAMETER REINF.', 1d0)
    call varea('AREA REINFORCEMENT', 0.79d0)
    call vstress('ES REINFORCEMENT', 29d6)
    call vstress('FY REINFORCEMENT', 60000d0)
    call label('REINF. LAYOUT'); write(u, '(5X,'' RECTANGULAR '')')
    call vlen('COVER', 2.5d0)
    write(u, '(5X,'' REINF. COORDS       : '',$)'); call blankwr(7)
    write(u, '('' '',A2,$)') unit_dim; call blankwr(13); write(u, '('' '',A2,$)') unit_dim; call lineendwr()
    call coords('(5X,'' - REBAR '',I4,7X,'' : '',$)', 1, 6d0, 9d0)
    call vstress('EQ. YOUNG MODULUS', 3.6d6)
    write(u, '(5X,'' CONFINED SECTION      '',$)'); call lineendwr()
    call vcount('NUMBER TR. REBARS', 2)
    call vcount('NUMBER LEGS Y', 2)
    call vcount('NUMBER LEGS Z', 3)
    call vlen('DIAMETER TR. REINF.', 0.5d0)
    call varea('AREA TRANSV. REINF.', 0.2d0)
    call vlen('SPACING TR. REINF.', 4d0)
    call vstress('FY TRANSV. REINF.', 60000d0)
    ! summary
    write(u, '(/,5X,''* PILE CROSS SECTIONS PROPERTIES *'')')
    write(u, '(/,5X,''         ELASTIC SECTIONS         '')')
    write(u, '(/,5X,''  SECT'',11X,''DIAM,'',A2,5X,3X,''PERIM,'',A2,4X,''AREA,'',A2,A2,A1,4X,''  I,'',A2,A2,A1,4X,'' Mn,'',A3,A1,A2,5X,'' Vn,'',A3)') &
      unit_dim, unit_dim, unit_dim, '**', '2', unit_dim, '**', '4', unit_force, '-', unit_disp, unit_force
    call blankwr(5); call intwr(5, 1); call blankwr(1); call blankwr(5)
    call row14([24d0, 75.4d0, 100d0, 5000d0, 2d6, 5d4]); call lineendwr()
    call blankwr(5); call intwr(5, 2); call blankwr(1); call blankwr(1); call charwr('TOP'); call blankwr(1)
    call row14([24d0, 75.4d0, 72d0, 4800d0, 0d0, 0d0]); call lineendwr()
    call blankwr(11); call blankwr(1); call charwr('BOT'); call blankwr(1)
    call row14([18d0, 56.5d0, 53.4d0, 2000d0, 0d0, 0d0]); call lineendwr()
    write(u, '(/,5X,''         NONLINEAR SECTIONS       '')')
    write(u, '(/,5X,''  SECT'',11X,''DIAM,'',A2,5X,''PERIM,'',A2,4X,''AREA,'',A2,A2,A1,4X,''  I,'',A2,A2,A1,4X,'' EI INDEX '',4X,'' Mn,'',A3,A1,A2,5X,'' Vn,'',A3)') &
      unit_dim, unit_dim, unit_dim, '**', '2', unit_dim, '**', '4', unit_force, '-', unit_disp, unit_force
    call nl2d(3, [36d0, 113.1d0, 1017.9d0, 0d0], 0, 0d0, 0d0)
    call nl2d(4, [23.9d0, 84d0, 432d0, 0d0], 0, 1.2d6, 9d4)
  end subroutine
  subroutine coords(f, k, a, b)
    character(len=*), intent(in) :: f
    integer, intent(in) :: k
    real(8), intent(in) :: a, b
    write(u, f) k
    call realwr(13, 5, mm(a)); call blankwr(3); call realwr(13, 5, mm(b)); call lineendwr()
  end subroutine
  subroutine manual_row(f, k, a, d, c1, c2)
    character(len=*), intent(in) :: f
    integer, intent(in) :: k
    real(8), intent(in) :: a, d, c1, c2
    write(u, f) k
    call realwr(13, 5, mm2(a)); call blankwr(3); call realwr(13, 5, mm(d)); call blankwr(3)
    call realwr(13, 5, mm(c1)); call blankwr(3); call realwr(13, 5, mm(c2)); call lineendwr()
  end subroutine
  subroutine manual_head(f)
    character(len=*), intent(in) :: f
    write(u, f); call blankwr(6); write(u, '('' '',A2,''^2'',$)') unit_dim
    call blankwr(12); write(u, '('' '',A2,$)') unit_dim
    call blankwr(13); write(u, '('' '',A2,$)') unit_dim
    call blankwr(13); write(u, '('' '',A2,$)') unit_dim
    call lineendwr()
  end subroutine
  subroutine row14(v)
    real(8), intent(in) :: v(6)
    call realwr(14, 5, mm(v(1))); call realwr(14, 5, mm(v(2))); call realwr(14, 5, mm2(v(3)))
    call realwr(14, 5, mm4(v(4))); call realwr(14, 5, kp(v(5))); call realwr(14, 5, kp(v(6)))
  end subroutine
  subroutine nl2d(s, v, idx, mn, vn)
    integer, intent(in) :: s, idx
    real(8), intent(in) :: v(4), mn, vn
    call blankwr(5); call intwr(5, s); call blankwr(1); call blankwr(5)
    call realwr(14, 5, mm(v(1))); call realwr(14, 5, mm(v(2))); call realwr(14, 5, mm2(v(3))); call realwr(14, 5, mm4(v(4)))
    call blankwr(5); call intwr(5, idx); call realwr(14, 5, kp(mn)); call realwr(14, 5, kp(vn)); call lineendwr()
  end subroutine

  ! ------------------------------------------------------------ 3D, SI
  subroutine e3d()
    call heading()
    call set_line(1, 3, 20, 1, 18d0)
    call sections_head()
    call section_line(1, 1, 0d0, 6d0, 1)
    call section_line(1, 2, 6d0, 12d0, 2)
    call section_line(1, 3, 12d0, 18d0, 3)
    write(u, '(/,5X,''* PILE CROSS SECTIONS *'')')
    ! 1: AISC pipe with specified moment capacities
    call cs_head(1, 'PIPE 610X12')
    write(u, '(5X,'' TYPE'',16X,'': '','' ELASTIC WITH'')')
    write(u, '(5X,5X,16X,2X,'' SPEC. MOMENT CAPACITY'')')
    call class_line(' AISC SECTION (PIPE)')
    call shape_name('PIPE24STD')
    call vlen('EXTERNAL DIAMETER', 0.61d0)
    call vlen('INTERNAL DIAMETER', 0.586d0)
    call vlen('THICKNESS', 0.012d0)
    call vstress('YOUNG MODULUS', 2d8)
    call vstress('SHEAR MODULUS', 7.7d7)
    call vmoment('PLASTIC MOMENT ZZ', 1200d0)
    call vmoment('PLASTIC MOMENT YY', 1200d0)
    ! 2: round prestressed pile with two strands placed by hand
    call cs_head(2, 'PRESTRESSED 600')
    call nonlinear_type()
    call class_line(' ROUND PRESTRESSED PILE     ')
    call vlen('EXTERNAL DIAMETER', 0.6d0)
    call vlen('VOID DIAMETER', 0.3d0)
    call vstress('CONCRETE FC', 40000d0)
    call vcount('NUMBER STRANDS', 2)
    call label('STRAND TYPE'); write(u, '(5X,'' GRADE 270 LO-LAX      '')')
    call vstress('FU STRAND', 1.86d6)
    call vstress('ES STRAND', 1.95d8)
    call vforce('INITIAL PRESS. FORCE', 200d0)
    call vfrac('FRACT. PRESS. LOSSES', 0.2d0)
    call vforce('FORCE AFTER LOSSES', 150d0)
    call label('STRAND LAYOUT'); write(u, '(5X,'' MANUAL      '')')
    call manual_head('(5X,'' STRAND A , D, COORDS: '',$)')
    call manual_row('(5X,'' - STRAND '',I4,6X,'' : '',$)', 1, 1.4d-4, 0.0152d0, 0.2d0, 0d0)
    call manual_row('(5X,'' - STRAND '',I4,6X,'' : '',$)', 2, 1.4d-4, 0.0152d0, -0.2d0, 0d0)
    call vstress('EQ. YOUNG MODULUS', 3d7)
    ! 3: user-defined bending stiffness, set 7 about y
    call cs_head(3, 'USER EI')
    call nonlinear_type()
    call class_line(' USER DEFINED EI            ')
    call vlen('EQUIVALENT DIAMETER', 0.5d0)
    call vstress('YOUNG MODULUS', 2.5d7)
    ! 4: cased shaft with an embedded H section and one bar placed by hand
    call cs_head(4, 'CASED SHAFT WITH H STEEL')
    call nonlinear_type()
    call class_line(' ROUND CONC. SHAFT, CASING (AND STEEL SECTION)')
    call vlen('CONCRETE DIAMETER', 1.2d0)
    call vstress('CONCRETE FC', 30000d0)
    call vlen('DIAMETER CASING', 1.2d0)
    call vlen('THICKNESS CASING', 0.012d0)
    call vstress('ES CASING', 2d8)
    call vstress('FY CASING', 345000d0)
    write(u, '(5X,'' EMBEDDED STEEL SECT : H   '')')
    call vlen('EXTERNAL WIDTH', 0.3d0)
    call vlen('EXTERNAL DEPTH', 0.3d0)
    call vlen('FLANGE THICKNESS', 0.02d0)
    call vlen('WEB THICKNESS', 0.012d0)
    call vstress('ES STEEL', 2d8)
    call vstress('FY STEEL', 250000d0)
    call vcount('NUMBER REBARS', 1)
    call vstress('ES REINFORCEMENT', 2d8)
    call vstress('FY REINFORCEMENT', 420000d0)
    call label('REINF. LAYOUT'); write(u, '(5X,'' MANUAL      '')')
    call manual_head('(5X,'' REINF. A , D, COORDS: '',$)')
    call manual_row('(5X,'' - REBAR '',I4,7X,'' : '',$)', 1, 5d-4, 0.025d0, 0.5d0, 0d0)
    call vstress('EQ. YOUNG MODULUS', 2.8d7)
    ! 5: AISC HP steel pile without the equivalent diameter line
    call cs_head(5, 'AISC HP PILE')
    call nonlinear_type()
    call class_line(' STEEL AISC SECTION PILE    ')
    call shape_name('HP14X73')
    call vlen('EXTERNAL WIDTH', 0.37d0)
    call vlen('EXTERNAL DEPTH', 0.35d0)
    call vlen('FLANGE THICKNESS', 0.0128d0)
    call vlen('WEB THICKNESS', 0.0128d0)
    call vstress('ES STEEL', 2d8)
    call vstress('FY STEEL', 345000d0)
    ! summary
    write(u, '(/,5X,''* PILE CROSS SECTIONS PROPERTIES *'')')
    write(u, '(/,5X,''         ELASTIC SECTIONS         '')')
    write(u, '(/,2X,''  SECT'',9X,''DIAM,'',A2,3X,2X,''PERIM,'',A2,1X,2X,''AREA,'',A2,A2,A1,2X,'' Iz,'',A2,A2,A1,3X,'' Iy,'',A2,A2,A1,2X,'' GJ,'',A3,A1,A2,A2,A1,2X,'' Mn,'',A3,A1,A2,3X,'' Vn,'',A3)') &
      unit_dim, unit_dim, unit_dim, '**', '2', unit_dim, '**', '4', unit_dim, '**', '4', unit_force, '-', unit_disp, '**', '2', unit_force, '-', unit_disp, unit_force
    call blankwr(2); call intwr(5, 1); call blankwr(1); call blankwr(4)
    call realwr(12, 4, mm(0.61d0)); call realwr(14, 5, mm(1.916d0)); call realwr(12, 4, mm2(0.0225d0))
    call realwr(12, 4, mm4(1d-3)); call realwr(12, 4, mm4(1d-3)); call blankwr(1)
    call realwr(12, 4, kp(1.5d5)); call realwr(12, 4, kp(1200d0)); call realwr(12, 4, kp(3000d0)); call lineendwr()
    write(u, '(/,5X,''         NONLINEAR SECTIONS       '')')
    write(u, '(/,2X,''  SECT'',4X,''DIAM,'',A2,3X,''PERIM,'',A2,1X,''AREA,'',A2,A2,A1,2X,'' Iz,'',A2,A2,A1,2X,'' Iy,'',A2,A2,A1,1X,'' GJ,'',A3,A1,A2,A2,A1,2X,'' EIz IND '','' EIy IND '',1X,'' Mn,'',A3,A1,A2,3X,'' Vn,'',A3)') &
      unit_dim, unit_dim, unit_dim, '**', '2', unit_dim, '**', '4', unit_dim, '**', '4', unit_force, '-', unit_disp, '**', '2', unit_force, '-', unit_disp, unit_force
    call nl3d(2, [0.6d0, 1.885d0, 0.2827d0, 0d0, 0d0], 1d5, 0, 0, 0d0, 0d0)
    call nl3d(3, [0.5d0, 1.5708d0, 0.19635d0, 3.07d-3, 0d0], 5d4, 0, 7, 500d0, 400d0)
    call nl3d(4, [1.2d0, 3.77d0, 1.131d0, 0d0, 0d0], 2d6, 0, 0, 0d0, 0d0)
    call nl3d(5, [0.35d0, 1.4d0, 0.0107d0, 0d0, 0d0], 1000d0, 0, 0, 600d0, 900d0)
  end subroutine
  subroutine nl3d(s, v, gj, iz_idx, iy_idx, mn, vn)
    integer, intent(in) :: s, iz_idx, iy_idx
    real(8), intent(in) :: v(5), gj, mn, vn
    call blankwr(2); call intwr(5, s); call blankwr(1)
    call realwr(11, 4, mm(v(1))); call realwr(11, 4, mm(v(2))); call realwr(11, 4, mm2(v(3)))
    call realwr(11, 4, mm4(v(4))); call realwr(11, 4, mm4(v(5)))
    call blankwr(2); call realwr(11, 4, kp(gj)); call blankwr(2); call intwr(5, iz_idx)
    call blankwr(4); call intwr(5, iy_idx); call blankwr(4)
    call realwr(11, 4, kp(mn)); call realwr(11, 4, kp(vn)); call lineendwr()
  end subroutine
end program
