! Reference texts of TABLE H and TABLE I with generated curves, for a rigid
! driven pile (10 increments, 600 in, perimeter 40 in, diameter 12 in, tip
! area 100 in2) in one stiff-clay layer with a given side friction of 5 psi,
! cohesion 10 psi, e50 0.005 and no tip resistance. A rigid pile moves as one
! body, so the head movement is the tip movement and the head load is the tip
! load plus the side friction of the whole shaft at that movement; the head
! torque is the side shear times the radius over the shaft, the head node of
! the torsion curves carrying 1e-6 psi.
! Usage: table_hi_generated echo|plot
program table_hi_generated
  use echo_writers
  implicit none
  real(8) :: zt(10), tr(10), wt(9), w(10), q(10)
  real(8) :: load(19), disp(19), torque(19), twist(19)
  real(8) :: c, e50, dt, qult, kc, wmax, area, perim, plen, r, h, tmax, tsmall
  integer :: j, k, side
  character(len=8) :: arg
  call get_command_argument(1, arg)
  zt = (/ 0d0, dble(0.01), dble(0.02), dble(0.04), dble(0.06), dble(0.08), dble(0.12), &
          dble(0.16), dble(0.5), dble(10.0) /)
  tr = (/ 0d0, dble(0.18), dble(0.38), dble(0.79), dble(0.97), dble(1.0), dble(0.97), &
          dble(0.93), dble(0.93), dble(0.93) /)
  wt = (/ dble(1e-4), dble(0.001), dble(0.005), dble(0.01), dble(0.05), dble(0.1), &
          dble(0.5), dble(1.0), 2d0 /)
  c = 10d0; e50 = 0.005d0; dt = 12d0; perim = 40d0; plen = 600d0; tmax = 5d0
  tsmall = dble(1e-6)  ! single-precision 1e-6 as a double: 9.999999974752427e-7
  tsmall = 9.999999974752427d-7
  r = 6d0; h = 60d0
  load = 0d0; disp = 0d0; torque = 0d0; twist = 0d0
  do side = 1, 2
    area = 100d0
    if (side == 1) area = 9.999999747378752d-5
    qult = 9d0 * c * area
    kc = 0.5d0 * qult / sqrt(2d0 * dt * e50)
    wmax = (qult / kc)**2
    w(1) = 0d0; q(1) = 0d0
    do j = 2, 9
      w(j) = (j - 1) * wmax / 8d0
    end do
    w(10) = 10d0 * wmax
    do j = 2, 8
      q(j) = kc * sqrt(w(j))
    end do
    q(9) = qult; q(10) = qult
    do k = 1, 9
      if (side == 2) then
        load(10 + k) = tipq(wt(k)) + tz(wt(k), tmax) * perim * plen
        disp(10 + k) = wt(k)
      else
        load(10 - k) = -(tipq(wt(k)) + tz(wt(k), tmax) * perim * plen)
        disp(10 - k) = -wt(k)
      end if
    end do
  end do
  do k = 1, 9
    torque(10 + k) = r * perim * h * (9d0 * tz(wt(k), tmax) + 0.5d0 * (tz(wt(k), tmax) + tz(wt(k), tsmall)))
    twist(10 + k) = wt(k) / r
    torque(10 - k) = -torque(10 + k)
    twist(10 - k) = -twist(10 + k)
  end do
  if (arg == 'echo') then
    write(u, '(/,/,/,5X,''* TABLE H *   AXIAL LOAD VS DISPLACEMENT '')')
    write(u, '(/,5X,''AXIAL LOAD-DISPLACEMENT CURVES'','' GENERATED INTERNALLY '')')
    write(u, '(/,7X,''NUM OF CURVES'',I3)') 1
    write(u, '(/,8X,''CURVE'',I3,10X,''NUM OF POINTS'',I3,/)') 1, 19
    write(u, '(7X,''DISPLACEMENT,'',A3,7X,''AXIAL LOAD,'',A3)') ' IN', 'LBS'
    do k = 1, 19
      call blankwr(10); call realwr(12, 5, disp(k)); call blankwr(9); call realwr(12, 5, load(k)); call lineendwr()
    end do
    write(u, '(/,/,/,5X,''* TABLE I *   TORS. MOM. VS ANGLE ROT. '')')
    write(u, '(/,5X,''TORQUE-ROTATION CURVES'','' GENERATED INTERNALLY '')')
    write(u, '(/,7X,''NUM OF CURVES'',I3)') 1
    write(u, '(/,8X,''CURVE'',I3,10X,''NUM OF POINTS'',I3,/)') 1, 19
    write(u, '(9X,''ROT. ANGLE,'',''Rad.'',5X,''TORS.MOMEN,'',A3,A1,A2)') 'LBS', '-', 'IN'
    do k = 1, 19
      call blankwr(10); call realwr(12, 5, twist(k)); call blankwr(9); call realwr(12, 5, torque(k)); call lineendwr()
    end do
  else
    write(u, '(5X,''* AXIAL LOAD-DISPLACEMENT CURVES *'')')
    write(u, '(5X,I5)') 1
    write(u, '(5X,3I5)') 1, 1, 19
    do k = 1, 19
      call blankwr(10); call intwr(5, k); call blankwr(11); call realwr(15, 8, load(k))
      call blankwr(9); call realwr(15, 8, disp(k)); call lineendwr()
    end do
    write(u, '(5X,''* TORQUE-ROTATION CURVES *'')')
    write(u, '(5X,I5)') 1
    write(u, '(5X,3I5)') 1, 1, 19
    do k = 1, 19
      call blankwr(10); call intwr(5, k); call blankwr(11); call realwr(15, 8, torque(k))
      call blankwr(9); call realwr(15, 8, twist(k)); call lineendwr()
    end do
  end if
contains
  ! Driven-pile clay t-z curve of side friction t at movement z.
  real(8) function tz(z, t)
    real(8), intent(in) :: z, t
    integer :: i
    tz = t * tr(10)
    do i = 2, 10
      if (zt(i) > z) then
        tz = t * (tr(i - 1) + (z - zt(i - 1)) * (tr(i) - tr(i - 1)) / (zt(i) - zt(i - 1)))
        return
      end if
    end do
  end function
  ! Tip load at movement m, the last segment extended.
  real(8) function tipq(m)
    real(8), intent(in) :: m
    integer :: i, kk
    kk = 10
    do i = 2, 10
      if (w(i) >= m) then
        kk = i
        exit
      end if
    end do
    tipq = q(kk - 1) + (m - w(kk - 1)) * (q(kk) - q(kk - 1)) / (w(kk) - w(kk - 1))
  end function
end program
