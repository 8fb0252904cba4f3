! Reference layout of printed p-y curves of the stiff clay and rock criteria.
! The curves are worked here from the criteria's formulas for one node
! (English units, forces in pounds, z = 60 in, D = 18 in); the program
! writes the echo-report header block (and, for weak rock, the point rows)
! and the plot-file records. Usage: py_print fw|nfw|lime|rock echo|plot
program py_print
  implicit none
  character(len=8) :: kind, part
  double precision :: z, D, c, ca, g, e50, As, Ac, pu, y50, y, p, yr, yp, yref
  double precision :: su, y1, es1, p1, y2, s, alpha, er, krm, kir, yrm, ya, xr
  double precision :: frac(17), wr(17), tail(4)
  integer :: j
  data frac /0d0, 0.0002500000118743628d0, 0.0024999999441206455d0, 0.007499999832361937d0, &
       0.019999999552965164d0, 0.03999999910593033d0, 0.05999999865889549d0, 0.10000000149011612d0, &
       0.15000000596046448d0, 0.22499999403953552d0, 0.30000001192092896d0, 0.4000000059604645d0, &
       0.5d0, 0.6499999761581421d0, 0.800000011920929d0, 1d0, 1.2000000476837158d0/
  data wr /0.0005000000237487257d0, 0.0010000000474974513d0, 0.003000000026077032d0, &
       0.006000000052154064d0, 0.008999999612569809d0, 0.019999999552965164d0, 0.03999999910593033d0, &
       0.05999999865889549d0, 0.07999999821186066d0, 0.10000000149011612d0, 0.25d0, 0.5d0, 0.75d0, &
       1d0, 4d0, 8d0, 12d0/
  tail = (/10d0, 14d0, 18d0, 26d0/)
  call get_command_argument(1, kind)
  call get_command_argument(2, part)
  z = 60d0; D = 18d0; c = 10d0; ca = 10d0; g = 0.04d0; e50 = 0.005d0; As = 0.6d0; Ac = 0.3d0
  select case (trim(kind))
  case ('fw')   ! stiff clay with free water, static
    pu = min(2d0*ca*D + g*D*z + 2.8299999237060547d0*ca*z, 11d0*c*D)
    y50 = e50*D
    if (part == 'echo') then
      write(*, "(/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',6X,'GAMMA',8X,'E50',/,15X,A2,13X,A2,5X," // &
        "2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)") 'FT', 'IN', &
        'LBS', '/', 'FT', '**', '2', 'LBS', '/', 'FT', '**', '2', 'LBS', '/', 'FT', '**', '3', &
        z/12d0, D, c*144d0, ca*144d0, g*1728d0, e50
      write(*, "(9X,'AS =',F5.2,',',4X,'AC =',F5.2,',',4X,'EQ. DEPTH =',F8.2,1X,A2)") As, Ac, z/12d0, 'FT'
      write(*, "(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)") 'IN', 'LBS', '/', 'IN'
    else
      write(*, "(1X,1PE24.14E3)") z
      do j = 1, 17
        if (j == 1) then
          y = 0d0
        else if (j <= 13) then
          y = 0.5d0*(j - 1)*As*y50
        else
          y = tail(j - 13)*As*y50
        end if
        if (y <= As*y50) then
          p = 0.5d0*pu*sqrt(y/y50)
        else if (y <= 6d0*As*y50) then
          p = 0.5d0*pu*sqrt(y/y50) - 0.054999999701976776d0*pu*(y/(As*y50) - 1d0)**1.25d0
        else if (y <= 18d0*As*y50) then
          p = 0.5d0*pu*sqrt(6d0*As) - 0.41100001335144043d0*pu - 0.0625d0*pu*(y - 6d0*As*y50)/y50
        else
          p = pu*(0.5d0*sqrt(6d0*As) - 0.75d0*As - 0.41100001335144043d0)
        end if
        write(*, "(1P,2(1X,G15.8))") y, p
      end do
    end if
  case ('nfw')  ! stiff clay without free water, cyclic, N = 10
    pu = min(3d0*ca*D + g*D*z + 0.5d0*ca*z, 9d0*c*D)
    y50 = 2.5d0*e50*D
    yr = (16d0 + 9.600000381469727d0*log10(10d0))*y50
    yref = (1d0 + 0.6000000238418579d0*log10(10d0))*y50
    if (part == 'echo') then
      write(*, "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',6X,'GAMMA',7X,'E50',/,16X,A2,12X,A2,5X," // &
        "3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,5X,F10.3,3E10.2,E12.4)") 'FT', 'IN', &
        'LBS', '/', 'FT', '**', '2', 'LBS', '/', 'FT', '**', '2', 'LBS', '/', 'FT', '**', '3', &
        z/12d0, D, c*144d0, ca*144d0, g*1728d0, e50
      write(*, "(13X,'EQ. DEPTH =',F8.2,1X,A2)") z/12d0, 'FT'
      write(*, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)") 'IN', 'LBS', '/', 'IN'
    else
      write(*, "(1X,1PE24.14E3)") z
      do j = 1, 17
        y = yr*frac(j)
        p = min(pu, 0.5d0*pu*(y/yref)**0.25d0)
        write(*, "(1P,2(1X,G15.8))") y, p
      end do
    end if
  case ('lime')  ! vuggy limestone, qu = 10 psi
    su = c/2d0
    y1 = 0.00039999998989515007d0*D
    es1 = 2000d0*su
    p1 = es1*y1
    y2 = y1 + (D*su - p1)/(100d0*su)
    if (part == 'echo') then
      write(*, "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,/,16X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,10X,F10.2," // &
        "5X,F10.3,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)") 'FT', 'IN', 'LBS', '/', 'IN', '**', '2', &
        z/12d0, D, su, 'IN', 'LBS', '/', 'IN'
    else
      write(*, "(1X,1PE24.14E3)") z
      do j = 1, 17
        y = (j - 1)*y2/15d0
        if (y < y1) then
          p = es1*y
        else if (y < y2) then
          p = p1 + 100d0*su*(y - y1)
        else
          p = D*su
        end if
        write(*, "(1P,1X,2(G15.8,2X))") y, p
      end do
    end if
  case ('rock')  ! weak rock, qu = 10 psi, RQD 50 %, Er = 1000 psi, krm = 0.005
    s = c/2d0
    alpha = 1d0 - 50d0*0.006666666828095913d0
    er = 1000d0; krm = e50
    xr = z + 9.99999993922529d-09
    if (xr <= 3d0*D) then
      pu = alpha*2d0*(1.399999976158142d0*xr + D)*s
      kir = (400d0*xr/3d0/D + 100d0)*er
    else
      pu = alpha*10.399999618530273d0*s*D
      kir = 500d0*er
    end if
    yrm = krm*D
    ya = (0.5d0*pu/yrm**0.25d0/kir)**(4d0/3d0)
    if (part == 'echo') then
      write(*, "(/,/,14X,'DEPTH',5X,'DIAM',7X,'C',8X,' PU ',3X,'GAMMA AVG',6X,'KRM',/,16X,A2,7X,A2,4X," // &
        "3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,F10.3,3E10.2,E12.3,/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)") &
        'FT', 'IN', 'LBS', '/', 'IN', '**', '2', 'LBS', '/', 'IN', ' ', ' ', 'LBS', '/', 'FT', '**', '3', &
        z/12d0, D, s, pu, g*1728d0, krm, 'IN', 'LBS', '/', 'IN'
    end if
    if (part == 'plot') write(*, "(1X,1PE24.14E3)") z
    do j = 1, 17
      y = yrm*wr(j)
      if (y < ya) then
        p = kir*y
      else
        p = min(0.5d0*pu*(y/yrm)**0.25d0, pu)
      end if
      if (part == 'echo') write(*, "(21X,2E20.3)") y, p
      if (part == 'plot') write(*, "(1P,2(2X,G15.8))") y, p
    end do
  end select
end program py_print
