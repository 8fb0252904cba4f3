! Reference texts of the 3D pile results report of a small group, written the
! plain Fortran way with the record layouts of the report, so that gfortran
! formats every field. Argument: the scenario (case, combmax, casemin).
! Output files: results, summary, plot, casesum, status, work (.txt) in the
! current directory. '$' keeps a record open.
module oracle_io
  implicit none
  integer, parameter :: ures = 11, usum = 12, uplot = 13, ucase = 14, ustat = 15, uwork = 16
  character(len=4) :: force4 = 'KIPS'
  character(len=3) :: force = 'KIP', rad = 'RAD'
  character(len=2) :: disp = 'IN', ulen = 'FT'
contains
  ! Format of REALWR (shift 1) or REALPUT (shift 3) for x.
  function realfmt(w, nd, x, shift) result(f)
    integer, intent(in) :: w, nd, shift
    real(8), intent(in) :: x
    character(len=40) :: f
    real(8) :: lower, upper
    integer :: k, d
    if (x == 0d0 .or. abs(x) < 1d-50) then
      write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', nd, ')'
      return
    end if
    lower = dble(real(10d0**(shift - nd)))
    upper = dble(real(10d0**nd))
    if (abs(x) <= lower .or. abs(x) >= upper) then
      write(f, '(A,I2.2,A,I2.2,A)') '(1P,E', w, '.', nd, ')'
      return
    end if
    k = int(log10(abs(x)))
    if (k < 0) k = k - 1
    d = nd - k
    if (d > nd + 2) then
      write(f, '(A,I2.2,A,I2.2,A)') '(1P,E', w, '.', nd, ')'
    else
      write(f, '(A,I2.2,A,I2.2,A)') '(F', w, '.', d, ')'
    end if
  end function
  subroutine realwr(u, w, nd, x)
    integer, intent(in) :: u, w, nd
    real(8), intent(in) :: x
    character(len=99) :: s
    real(8) :: y
    y = x
    if (abs(y) < 1d-50) y = 0d0
    write(s, realfmt(w, nd, y, 1)) y
    write(u, '(A,$)') s(1:w)
  end subroutine
  subroutine realput(line, w, nd, x, p)
    character(len=*), intent(inout) :: line
    integer, intent(in) :: w, nd
    real(8), intent(in) :: x
    integer, intent(inout) :: p
    character(len=99) :: s
    real(8) :: y
    y = x
    if (abs(y) < 1d-50) y = 0d0
    write(s, realfmt(w, nd, y, 3)) y
    line(p + 1:p + w) = s(1:w)
    p = p + w
  end subroutine
  subroutine intwr(u, w, i)
    integer, intent(in) :: u, w, i
    character(len=20) :: f
    write(f, '(A,I2.2,A)') '(I', w, ',$)'
    write(u, f) i
  end subroutine
  subroutine blankwr(u, n)
    integer, intent(in) :: u, n
    integer :: j
    do j = 1, n
      write(u, '(1H ,$)')
    end do
  end subroutine
  subroutine textwr(u, s)
    integer, intent(in) :: u
    character(len=*), intent(in) :: s
    ! (a trailing 1X before '$' would be dropped by gfortran)
    write(u, '(A,A,A,$)') ' ', s, ' '
  end subroutine
  subroutine lineendwr(u)
    integer, intent(in) :: u
    write(u, '(1H )')
  end subroutine
  real(8) function kips(x)
    real(8), intent(in) :: x
    kips = x / 1000d0
  end function
  real(8) function toft(x)
    real(8), intent(in) :: x
    toft = x / 12d0
  end function
end module

module oracle_data
  use oracle_io
  implicit none
  integer, parameter :: npiles = 2
  integer :: ninc(2) = (/2, 3/), lscurve(2) = (/-1, 2/)
  real(8) :: dx(2) = (/12d0, 24d0/)
  character(len=10) :: hname(29), hdir(29), hunit(29)
  integer :: kind, env, comb, printopt, every, alv
  integer :: inflags(25)
contains
  ! Distribution value at node j of column c of pile i (current results).
  real(8) function nodeval(j, c, i)
    integer, intent(in) :: j, c, i
    real(8) :: sc
    if (c <= 8) then
      sc = 1d0 / 128d0
    else if (c <= 11 .or. c == 18) then
      sc = 1000d0
    else if (c <= 14) then
      sc = 250d0
    else if (c <= 17) then
      sc = 8d0
    else if (c == 19) then
      sc = 16d0
    else if (c <= 21) then
      sc = 1048576d0
    else if (c <= 23) then
      sc = 2d0
    else if (c <= 25) then
      sc = 1d0 / 64d0
    else
      sc = 1d0 / 1024d0
    end if
    nodeval = dble(c * 16 + j * 4 + i) * sc
    if (mod(c + j, 3) == 0) nodeval = -nodeval
    if (c >= 28) nodeval = dble(mod(j + i, 2))
    if (i == 2 .and. j == 1 .and. c == 2) nodeval = 1d-60
  end function
  real(8) function topval(c, i)
    integer, intent(in) :: c, i
    real(8) :: sc
    if (c <= 3 .or. (c >= 14 .and. c <= 16)) then
      sc = 1d0 / 256d0
    else if (c <= 6 .or. (c >= 17 .and. c <= 19)) then
      sc = 1d0 / 4096d0
    else if (c == 13) then
      sc = 100d0
    else
      sc = 1000d0
    end if
    topval = dble(c * 8 + i) * sc
    if (mod(c + i, 4) == 0) topval = -topval
  end function
  ! The values the report reads: current, minimum side (value - 1) or
  ! maximum side (2 x value).
  real(8) function rnode(j, c, i)
    integer, intent(in) :: j, c, i
    rnode = nodeval(j, c, i)
    if (env == 1) rnode = rnode - 1d0
    if (env >= 2) rnode = 2d0 * rnode
  end function
  real(8) function rtop(c, i)
    integer, intent(in) :: c, i
    rtop = topval(c, i)
    if (env == 1) rtop = rtop - 1d0
    if (env >= 2) rtop = 2d0 * rtop
  end function
  subroutine heads()
    integer :: c
    character(len=10) :: ldisp, lmom, lforce, lper, lstress, lrig, lrot
    ldisp = '    IN    '; lmom = '  KIP-IN  '; lforce = '    KIP   '; lper = '  KIP/IN  '
    lstress = ' KIP/IN**2'; lrig = ' KIP-IN**2'; lrot = '   RAD    '
    hname(1:8) = '  DISPL.  '
    hdir(1:8) = (/'   x-DIR  ', '   y-DIR  ', '   z-DIR  ', '  y-z-DIR ', '   X-DIR  ', '   Y-DIR  ', &
                  '   Z-DIR  ', '  Y-Z-DIR '/)
    hunit(1:8) = ldisp
    hname(9:11) = '  MOMENT  '; hdir(9:11) = (/'   z-DIR  ', '   y-DIR  ', '  y-z-DIR '/); hunit(9:11) = lmom
    hname(12:14) = '   SHEAR  '; hdir(12:14) = (/'   y-DIR  ', '   z-DIR  ', '  y-z-DIR '/); hunit(12:14) = lforce
    hname(15:17) = 'SOIL REACT'; hdir(15:17) = hdir(12:14); hunit(15:17) = lper
    hname(18) = ' AXIAL F. '; hdir(18) = '   x-DIR  '; hunit(18) = lforce
    hname(19) = '   TOTAL  '; hdir(19) = '  STRESS  '; hunit(19) = lstress
    hname(20:21) = 'FLEX. RIG.'; hdir(20:21) = (/'   z-DIR  ', '   y-DIR  '/); hunit(20:21) = lrig
    hname(22:23) = 'DIST. LOAD'; hdir(22:23) = (/'   y-DIR  ', '   z-DIR  '/); hunit(22:23) = lper
    hname(24:25) = ' DEM./CAP.'; hdir(24:25) = (/'  MOMENT  ', '   SHEAR  '/); hunit(24:25) = ' '
    hname(26:27) = ' ROTATION '; hdir(26:27) = (/'   z-DIR  ', '   y-DIR  '/); hunit(26:27) = lrot
    hname(28:29) = '  HINGE   '; hdir(28:29) = (/'   z-DIR  ', '   y-DIR  '/); hunit(28:29) = ' '
    do c = 1, 29
    end do
  end subroutine
end module

module oracle_report
  use oracle_data
  implicit none
contains
  subroutine colflagset(isenv, user, flags)
    integer, intent(in) :: isenv, user
    integer, intent(out) :: flags(29)
    flags = 0
    flags(1:25) = inflags
    if (user > 0 .or. alv == 0) flags((/1, 5, 6, 7, 8, 18/)) = 0
    if (comb == 0) flags(24:25) = 0
  end subroutine
  subroutine colheadwr(target, flags)
    integer, intent(in) :: target, flags(29)
    integer :: u, row, k
    character(len=10) :: lead10(4)
    character(len=6) :: lead6(4)
    u = ures
    if (target == 1) u = usum
    if (target == 2) u = ucase
    lead10 = (/'     x    ', '          ', '    FT    ', '**********'/)
    lead6 = (/' PILE ', '      ', '      ', '******'/)
    call lineendwr(u)
    do row = 1, 4
      if (row == 4 .and. target > 2) exit
      if (target == 0) then
        call blankwr(u, 2); call textwr(u, lead10(row))
      else if (target <= 2) then
        call blankwr(u, 3); call textwr(u, lead6(row))
      else
        call blankwr(u, 7); call textwr(u, lead6(row))
      end if
      do k = 1, 29
        if (flags(k) <= 0) cycle
        if (row == 1) call textwr(u, hname(k))
        if (row == 2) call textwr(u, hdir(k))
        if (row == 3) call textwr(u, hunit(k))
        if (row == 4) call textwr(u, '**********')
      end do
      call lineendwr(u)
    end do
  end subroutine
  subroutine distrowswr(flags, i)
    integer, intent(in) :: flags(29), i
    integer :: slot, nxt, step, nslots, p, k
    character(len=500) :: line
    real(8) :: v
    nslots = ninc(i) + 4
    step = min(every, nslots - 4)
    nxt = 4
    do slot = 4, nslots
      if (slot /= nxt) cycle
      nxt = nxt + step
      line = ' '
      p = 1
      call realput(line, 12, 4, toft(dble(slot - 4) * dx(i)), p)
      do k = 1, 29
        if (flags(k) <= 0) cycle
        v = rnode(slot - 4, k, i)
        if (k >= 9 .and. k <= 23) v = kips(v)
        call realput(line, 12, 4, v, p)
      end do
      write(ures, '(A)') line(1:p)
    end do
  end subroutine
  subroutine distextrwr(i)
    integer, intent(in) :: i
    real(8) :: lo(29), hi(29), dlo(29), dhi(29), v, d
    integer :: j, k
    do j = 0, ninc(i)
      d = dble(j) * dx(i)
      do k = 1, 29
        v = rnode(j, k, i)
        if (j == 0) then
          lo(k) = v; hi(k) = v; dlo(k) = 0d0; dhi(k) = 0d0
        else
          if (v < lo(k)) then
            lo(k) = v; dlo(k) = d
          end if
          if (v > hi(k)) then
            hi(k) = v; dhi(k) = d
          end if
        end if
      end do
    end do
    do k = 9, 23
      lo(k) = kips(lo(k)); hi(k) = kips(hi(k))
    end do
    write(uwork, '(1X,I8,2X,29(2X,E12.5))') i, lo
    write(uwork, '(1X,4X,''x('',A2,'')'',1X,29(3X,F11.4))') ulen, (toft(dlo(k)), k = 1, 29)
    write(uwork, '(1X,I8,2X,29(2X,E12.5))') i, hi
    write(uwork, '(1X,4X,''x('',A2,'')'',1X,29(3X,F11.4))') ulen, (toft(dhi(k)), k = 1, 29)
  end subroutine
  real(8) function plotv(v)
    real(8), intent(in) :: v
    plotv = v
    if (abs(v) < 1d-50) plotv = 0d0
  end function
  subroutine distnumwr(i)
    integer, intent(in) :: i
    integer :: flags(29), j, k, n
    real(8) :: vals(30)
    flags = 1
    if (lscurve(i) > 0 .or. alv == 0) flags((/1, 5, 6, 7, 8, 18/)) = 0
    if (comb == 0) flags(24:25) = 0
    write(uplot, '(I10,30I5)') 29, flags
    do j = 0, ninc(i)
      n = 1
      vals(1) = plotv(dble(j) * dx(i))
      do k = 1, 29
        if (flags(k) <= 0) cycle
        n = n + 1
        vals(n) = plotv(rnode(j, k, i))
      end do
      write(uplot, '(6X,1P,30G16.8)') vals(1:n)
    end do
  end subroutine
  subroutine plottop(i, d1, f1)
    integer, intent(in) :: i, d1, f1
    integer :: c
    call blankwr(uplot, 5)
    do c = d1, d1 + 5
      call realwr(uplot, 15, 8, rtop(c, i)); call blankwr(uplot, 2)
    end do
    call blankwr(uplot, 5)
    do c = f1, f1 + 5
      call realwr(uplot, 15, 8, rtop(c, i)); call blankwr(uplot, 2)
    end do
    call realwr(uplot, 15, 8, rtop(13, i))
    call lineendwr(uplot)
  end subroutine
  subroutine textvals(i, c1, n, forces)
    integer, intent(in) :: i, c1, n
    logical, intent(in) :: forces
    integer :: c
    call blankwr(ures, 3)
    do c = c1, c1 + n - 1
      if (forces) then
        call realwr(ures, 13, 4, kips(rtop(c, i)))
      else
        call realwr(ures, 13, 4, rtop(c, i))
      end if
    end do
    call lineendwr(ures)
  end subroutine
  subroutine piletext(i)
    integer, intent(in) :: i
    write(ures, '(/,/,7X,''* PILE GROUP *'',I6)') i
    write(ures, '(/,/,8X,''* PILE TOP DISPLACEMENTS AND REACTIONS *'',/)')
    write(ures, '(/,7X,''THE GLOBAL STRUCTURAL COORDINATE SYSTEM'',/,7X,''---------------------------------------'',/)')
    write(ures, '(/,5X,'' DISP. X,'',A2,3X,''DISP. Y,'',A2,3X,''DISP. Z,'',A2,3X,''ROT. X,'',A3,3X,''ROT. Y,'',A3,3X,''ROT. Z,'',A3,2X)') &
      disp, disp, disp, rad, rad, rad
    call textvals(i, 1, 6, .false.)
    write(ures, '(/,5X,'' FOR. X,'',A3,3X,''FOR. Y,'',A3,3X,''FOR. Z,'',A3,2X,''MOM X,'',A3,A1,A2,1X,''MOM Y,'',A3,A1,A2,1X,''MOM Z,'',A3,A1,A2)') &
      force, force, force, force, '-', disp, force, '-', disp, force, '-', disp
    call textvals(i, 7, 6, .true.)
    write(ures, '(/,5X,''STR,'',A3,A1,A2,A2,A1)') force, '/', disp, '**', '2'
    call textvals(i, 13, 1, .true.)
    write(ures, '(/,/,7X,''THE PILE COORDINATE SYSTEM (LOCAL AXES)'',/,7X,''---------------------------------------'',/)')
    write(ures, '(/,5X,'' DISP. x,'',A2,3X,''DISP. y,'',A2,3X,''DISP. z,'',A2,3X,''ROT. x,'',A3,3X,''ROT. y,'',A3,3X,''ROT. z,'',A3,2X)') &
      disp, disp, disp, rad, rad, rad
    call textvals(i, 14, 6, .false.)
    write(ures, '(/,5X,''  AXIAL,'',A3,3X,''LAT. y,'',A3,3X,''LAT. z,'',A3,2X,''MOM x,'',A3,A1,A2,1X,''MOM y,'',A3,A1,A2,1X,''MOM z,'',A3,A1,A2)') &
      force, force, force, force, '-', disp, force, '-', disp, force, '-', disp
    call textvals(i, 20, 6, .true.)
    write(ures, '(/,5X,''STR,'',A3,A1,A2,A2,A1)') force, '/', disp, '**', '2'
    call textvals(i, 13, 1, .true.)
  end subroutine
  subroutine pileregion(i)
    integer, intent(in) :: i
    integer :: flags(29), c
    logical :: text, table
    ! section 0
    write(uplot, '(''* PILE GROUP *'',I6)') i
    write(uplot, '(7X,''* PILE TOP DISP. AND REACT. GLOBAL'')')
    call plottop(i, 1, 7)
    write(uplot, '(7X,''* PILE TOP DISP. AND REACT. LOCAL'')')
    call plottop(i, 14, 20)
    write(uplot, '(8X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    call distnumwr(i)
    ! section 1
    write(uwork, '(5X,I6,6X,1P,6(G12.5,2X))') i, (rtop(c, i), c = 1, 6)
    write(uwork, '(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)') i, (kips(rtop(c, i)), c = 7, 13)
    write(uwork, '(5X,I6,6X,1P,6(G12.5,2X))') i, (rtop(c, i), c = 14, 19)
    write(uwork, '(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)') i, (kips(rtop(c, i)), c = 20, 25), kips(rtop(13, i))
    text = printopt > 0
    table = printopt > 0
    if (kind == 2) table = printopt > 1
    if (text) call piletext(i)
    if (table) then
      write(ures, '(/,/,8X,''* EFFECTS FOR LATERALLY LOADED PILE *   '',/)')
      call colflagset(kind, lscurve(i), flags)
      call colheadwr(0, flags)
      call distrowswr(flags, i)
    end if
    call distextrwr(i)
  end subroutine
end module

module oracle_tables
  use oracle_report
  implicit none
contains
  subroutine minmax(pile, n, pmin, pmax, v, vmin, vmax)
    integer, intent(in) :: pile, n
    integer, intent(inout) :: pmin(n), pmax(n)
    real(8), intent(in) :: v(n)
    real(8), intent(inout) :: vmin(n), vmax(n)
    integer :: k
    if (pile == 1) then
      vmin = v; vmax = v; pmin = 1; pmax = 1
    end if
    do k = 1, n
      if (v(k) > vmax(k)) then
        vmax(k) = v(k); pmax(k) = pile
      end if
      if (vmin(k) > v(k)) then
        vmin(k) = v(k); pmin(k) = pile
      end if
    end do
  end subroutine
  subroutine extremerows(u, first, last, pmin, pmax, vmin, vmax)
    integer, intent(in) :: u, first, last, pmin(7), pmax(7)
    real(8), intent(in) :: vmin(7), vmax(7)
    integer :: k
    write(u, '(5X,''  MINIMUM  '',$)')
    do k = first, last
      call realwr(u, 13, 4, vmin(k))
    end do
    call lineendwr(u)
    write(u, '(5X,''  Pile N. '',4X,6(I6,7X),I7)') pmin(first:last)
    write(u, '(5X,''  MAXIMUM  '',$)')
    do k = first, last
      call realwr(u, 13, 4, vmax(k))
    end do
    call lineendwr(u)
    write(u, '(5X,''  Pile N. '',4X,6(I6,7X),I7)') pmax(first:last)
  end subroutine
  subroutine disphead(u, fmt)
    integer, intent(in) :: u
    character(len=*), intent(in) :: fmt
    write(u, fmt) disp, disp, disp, rad, rad, rad
  end subroutine
  subroutine forcehead(u, fmt)
    integer, intent(in) :: u
    character(len=*), intent(in) :: fmt
    write(u, fmt) force, force, force, force, '-', disp, force, '-', disp, force, '-', disp
  end subroutine
  subroutine toptable(axes, qty, flags)
    integer, intent(in) :: axes, qty, flags(29)
    character(len=30) :: skip
    character(len=5) :: label
    integer :: i, r, pile, n, rec, k, pmin(29), pmax(29)
    real(8) :: v(29), dep(29), vmin(29), vmax(29)
    character(len=*), parameter :: stars = ',/,6X,''**********'',2X,''***********'',2X,''***********'',2X,' // &
      '''***********'',2X,''***********'',2X,''***********'',2X,''***********'')'
    character(len=*), parameter :: cstars = ',/,6X,''          '',2X,''***********'',2X,''***********'',2X,' // &
      '''***********'',2X,''***********'',2X,''***********'',2X,''***********'')'
    character(len=*), parameter :: dglob = '('' DISP. X,'',A2,3X,''DISP. Y,'',A2,3X,''DISP. Z,'',A2,3X,' // &
      '''ROT. X,'',A3,3X,''ROT. Y,'',A3,3X,''ROT. Z,'',A3,2X'
    character(len=*), parameter :: dloc = '('' DISP. x,'',A2,3X,''DISP. y,'',A2,3X,''DISP. z,'',A2,3X,' // &
      '''ROT. x,'',A3,3X,''ROT. y,'',A3,3X,''ROT. z,'',A3,2X'
    character(len=*), parameter :: fglob = '('' FOR. X,'',A3,3X,''FOR. Y,'',A3,3X,''FOR. Z,'',A3,1X,''MOM X,'',A3,A1,A2,' // &
      '1X,''MOM Y,'',A3,A1,A2,1X,''MOM Z,'',A3,A1,A2'
    character(len=*), parameter :: floc = '(''  AXIAL,'',A3,4X,''LAT. y,'',A3,3X,''LAT. z,'',A3,1X,''MOM x,'',A3,A1,A2,' // &
      '1X,''MOM y,'',A3,A1,A2,1X,''MOM z,'',A3,A1,A2'
    if (axes == 1 .and. qty == 1) then
      write(usum, '(7X,''* PILE TOP DISPLACEMENTS *'')')
      write(ucase, '(/,7X,''* PILE TOP DISPLACEMENTS, GLOBAL *'')')
      call disphead(usum, '(/,5X,'' PILE GROUP  '',' // dglob(2:) // stars)
      call disphead(ucase, '(5X,''             '',' // dglob(2:) // cstars)
      rec = 1
    else if (axes == 1) then
      write(usum, '(/,7X,''* PILE TOP REACTIONS *'')')
      write(ucase, '(/,7X,''* PILE TOP REACTIONS, GLOBAL *'')')
      call forcehead(usum, '(/,5X,'' PILE GROUP  '',' // fglob(2:) // stars)
      call forcehead(ucase, '(5X,''             '',' // fglob(2:) // cstars)
      rec = 2
    else if (axes == 2 .and. qty == 1) then
      write(usum, '(7X,''* PILE TOP DISPLACEMENTS *'')')
      write(ucase, '(/,7X,''* PILE TOP DISPLACEMENTS, LOCAL *'')')
      call disphead(usum, '(/,5X,'' PILE GROUP  '',' // dloc(2:) // stars)
      call disphead(ucase, '(5X,''             '',' // dloc(2:) // cstars)
      rec = 3
    else if (axes == 2 .and. qty == 2) then
      write(usum, '(/,7X,''* PILE TOP REACTIONS *'')')
      write(ucase, '(/,7X,''* PILE TOP REACTIONS, LOCAL *'')')
      call forcehead(usum, '(/,5X,'' PILE GROUP '',' // floc(2:) // stars)
      call forcehead(ucase, '(5X,''            '',' // floc(2:) // cstars)
      rec = 4
    else if (axes == 2) then
      write(usum, '(/,5X,'' PILE GROUP '',2X,''STRESS,'',A3,A1,A2,A2,A1,/,6X,''**********'',2X,''****************'')') &
        force, '/', disp, '**', '2'
      rec = 4
    else
      if (qty == 1) write(usum, '(/,7X,''* MINIMUM VALUES AND LOCATIONS *'')')
      if (qty == 2) write(usum, '(/,7X,''* MAXIMUM VALUES AND LOCATIONS *'')')
      call colheadwr(1, flags)
      if (qty == 1) call colheadwr(2, flags)
      rec = 5
      if (qty == 2) rec = 7
    end if
    n = 6
    if (axes == 2 .and. qty == 3) n = 7
    if (axes == 3) n = 29
    open(uwork, file='work.txt', status='old')
    do i = 1, npiles
      do r = 1, 8
        if (r == rec) then
          if (axes < 3) then
            v = 0d0
            read(uwork, '(5X,I6,4X,7E14.4)') pile, v(1:7)
            call blankwr(usum, 5); call intwr(usum, 6, pile); call blankwr(usum, 5)
            do k = 1, n
              if (n == 7 .and. k < 7) cycle
              call realwr(usum, 13, 4, v(k))
            end do
            call lineendwr(usum)
          else
            read(uwork, '(I9,2X,29(2X,G12.5))') pile, v
            call blankwr(usum, 1); call intwr(usum, 8, pile); call blankwr(usum, 1)
            do k = 1, 29
              if (flags(k) > 0) call realwr(usum, 12, 4, v(k))
            end do
            call lineendwr(usum)
          end if
          call minmax(i, n, pmin, pmax, v, vmin, vmax)
        else if (axes == 3 .and. r == rec + 1) then
          read(uwork, '(1X,4X,A5,1X,29(3X,F11.4))') label, dep
          write(usum, '(5X,A5,$)') label
          do k = 1, 29
            if (flags(k) > 0) call realwr(usum, 12, 4, dep(k))
          end do
          call lineendwr(usum)
        else
          read(uwork, '(A30)') skip
        end if
      end do
    end do
    close(uwork)
    write(usum, '(5X,I6,6X,6(E11.4,2X))')
    if (axes < 3) then
      if (n == 7) then
        call extremerows(usum, 7, 7, pmin, pmax, vmin, vmax)
      else
        call extremerows(usum, 1, 6, pmin, pmax, vmin, vmax)
        call extremerows(ucase, 1, 6, pmin, pmax, vmin, vmax)
      end if
    else
      call alongrows(usum, qty, flags, pmin, pmax, vmin, vmax)
      call alongrows(ucase, qty, flags, pmin, pmax, vmin, vmax)
    end if
  end subroutine
  subroutine alongrows(u, qty, flags, pmin, pmax, vmin, vmax)
    integer, intent(in) :: u, qty, flags(29), pmin(29), pmax(29)
    real(8), intent(in) :: vmin(29), vmax(29)
    integer :: k
    if (qty == 1) write(u, '(6X,''Min.'',$)')
    if (qty == 2) write(u, '(6X,''Max.'',$)')
    do k = 1, 29
      if (flags(k) <= 0) cycle
      if (qty == 1) call realwr(u, 12, 4, vmin(k))
      if (qty == 2) call realwr(u, 12, 4, vmax(k))
    end do
    call lineendwr(u)
    write(u, '(3X,''Pile N.  '',$)')
    do k = 1, 29
      if (flags(k) <= 0) cycle
      if (qty == 1) call intwr(u, 6, pmin(k))
      if (qty == 2) call intwr(u, 6, pmax(k))
      call blankwr(u, 6)
    end do
    call lineendwr(u)
  end subroutine
end module

program report_oracle
  use oracle_tables
  implicit none
  character(len=20) :: scen
  integer :: i, k, flags(29), alluser
  real(8) :: loads(6), disps(6)
  call get_command_argument(1, scen)
  call heads()
  inflags = 1
  select case (trim(scen))
  case ('case')
    kind = 0; env = 0; comb = 0; printopt = 1; every = 2; alv = 1
    inflags((/3, 21/)) = 0
  case ('combmax')
    kind = 2; env = 2; comb = 1; printopt = 1; every = 1; alv = 1
    inflags(5:8) = 0
  case ('casemin')
    kind = 1; env = 1; comb = 0; printopt = 1; every = 1; alv = 0
  case default
    stop 1
  end select
  open(ures, file='results.txt', status='replace')
  open(usum, file='summary.txt', status='replace')
  open(uplot, file='plot.txt', status='replace')
  open(ucase, file='casesum.txt', status='replace')
  open(ustat, file='status.txt', status='replace')
  open(uwork, file='work.txt', status='replace')
  alluser = 1
  do i = 1, npiles
    if (lscurve(i) <= 0) then
      alluser = -1
      exit
    end if
  end do
  if (env > 0) then
    do k = 1, 6
      if (env == 1) then
        loads(k) = -dble(k) * 2500d0; disps(k) = -dble(k) / 1024d0
      else
        loads(k) = dble(k) * 1500d0; disps(k) = dble(k) / 512d0
      end if
    end do
    call header(ures); call header(usum)
    if (kind == 1) then
      write(uplot, '(''LOAD CASE ENV : '',A1)') char(ichar('0') + env)
      write(ustat, '(''LOAD CASE ENV : '',A1,/,6X,A)') char(ichar('0') + env), envname()
    else
      write(uplot, '(''LOAD COMB. ENV : '',A1)') char(ichar('0') + env)
      write(ustat, '(''LOAD COMB. ENV : '',A1,/,6X,A)') char(ichar('0') + env), envname()
    end if
    write(ustat, '(''    1 CALCULATED AND PRINTED'')')
    call captable(ures, 8, 18, 5); call captable(usum, 5, 19, 4)
    write(ures, '(/,/,/,5X,''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
    write(usum, '(/,/,/,5X,''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
    write(ucase, '(/,5X,''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
    write(uplot, '(5X,''* TABLE L *   COMPUTATION ON PILE CAP'')')
    write(uplot, '(''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
    do k = 1, 6
      call realwr(uplot, 18, 8, loads(k)); call blankwr(uplot, 5)
    end do
    call lineendwr(uplot)
    write(uplot, '(''* DISPLACEMENT OF PILE CAP AT ORIGIN *'')')
    do k = 1, 6
      call realwr(uplot, 18, 8, disps(k)); call blankwr(uplot, 5)
    end do
    call lineendwr(uplot)
  end if
  write(uplot, '(''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
  do i = 1, npiles
    call pileregion(i)
  end do
  close(uwork)
  call colflagset(kind, alluser, flags)
  write(usum, '(/,/,7X,''THE GLOBAL STRUCTURAL COORDINATE SYSTEM'',/,7X,''---------------------------------------'',/)')
  call toptable(1, 1, flags); call toptable(1, 2, flags)
  write(usum, '(/,/,7X,''THE PILE COORDINATE SYSTEM (LOCAL AXES)'',/,7X,''---------------------------------------'',/)')
  call toptable(2, 1, flags); call toptable(2, 2, flags); call toptable(2, 3, flags)
  write(usum, '(/,7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
  write(ucase, '(/,7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
  call toptable(3, 1, flags); call toptable(3, 2, flags)
contains
  function envname() result(s)
    character(len=16) :: s
    s = 'MINIMUM ENVELOPE'
    if (env /= 1) s = 'MAXIMUM ENVELOPE'
  end function
  subroutine header(u)
    integer, intent(in) :: u
    if (kind == 1) then
      write(u, '(/,/,/,5X,''LOAD CASE ENV : '',A1,/,5X,''CASE NAME     : '',A)') char(ichar('0') + env), envname()
    else
      write(u, '(/,/,/,5X,''LOAD COMB. ENV : '',A1,/,5X,''COMB. NAME     : '',A)') char(ichar('0') + env), envname()
    end if
  end subroutine
  subroutine capvals(u, lead, w, nd, a, b, c)
    integer, intent(in) :: u, lead, w, nd
    real(8), intent(in) :: a, b, c
    call blankwr(u, lead)
    call realwr(u, w, nd, a); call realwr(u, w, nd, b); call realwr(u, w, nd, c)
    call lineendwr(u)
  end subroutine
  subroutine captable(u, lead, w, nd)
    integer, intent(in) :: u, lead, w, nd
    write(u, '(/,/,/,5X,''* TABLE L *   COMPUTATION ON PILE CAP'')')
    write(u, '(/,/,5X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
    write(u, '(/,/,11X,''VERT. LOAD,'',A4,4X,''HOR. LOAD Y,'',A4,3X,''HOR. LOAD Z,'',A4)') force4, force4, force4
    call capvals(u, lead, w, nd, kips(loads(1)), kips(loads(2)), kips(loads(3)))
    write(u, '(/,10X,''MOMENT X ,'',A3,A1,A2,4X,''MOMENT Y,'',A3,A1,A2,4X,''MOMENT Z,'',A3,A1,A2)') &
      force, '-', disp, force, '-', disp, force, '-', disp
    call capvals(u, lead, w, nd, kips(loads(4)), kips(loads(5)), kips(loads(6)))
    write(u, '(/,/,5X,''* DISPLACEMENT OF GROUPED PILE '',''FOUNDATION AT ORIGIN *'')')
    write(u, '(/,/,10X,''  VERTICAL ,'',A2,6X,''HORIZONTAL Y,'',A2,5X,''HORIZONTAL Z,'',A2)') disp, disp, disp
    call capvals(u, lead, w, nd, disps(1), disps(2), disps(3))
    write(u, '(/,10X,''ANGLE ROT. X,'',A3,4X,''ANGLE ROT. Y,'',A3,4X,''ANGLE ROT. Z,'',A3)') rad, rad, rad
    call capvals(u, lead, w, nd, disps(4), disps(5), disps(6))
  end subroutine
end program
