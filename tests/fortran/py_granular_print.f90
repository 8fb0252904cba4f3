! Expected printed p-y curves of the sand, API sand and silt criteria: the
! echo-report header block and the plot-file block of one node, from the
! hand-worked values of py_granular_values.py (read from standard input).
! Writes py_<name>_print_head.txt and py_<name>_print_plot.txt in the
! current directory (LF line ends; build.sh turns them into CR LF).
program py_granular_print
  implicit none
  character(len=8) :: name
  double precision :: h(10), y(17), p(17)
  integer :: c, j
  do c = 1, 3
    read(*,*) name
    read(*,*) h
    do j = 1, 17
      read(*,*) y(j), p(j)
    end do
    open(10, file='py_'//trim(name)//'_print_head.txt', status='replace')
    open(11, file='py_'//trim(name)//'_print_plot.txt', status='replace')
    select case (trim(name))
    case ('sand')
      write(10,"(/,11X,'DEPTH BELOW GS',6X,'DIAM',6X,'PHI',5X,'GAMMA',10X,'A',9X,'B',15X,'PCT',7X,'PCD',/,17X,A2,13X,A2,13X,A3,A1,A2,A2,A1,/,10X,F10.2,5X,2F10.2,E10.2,2F10.2,10X,2E10.2)") &
        'FT', 'IN', 'LBS', '/', 'FT', '**', '3', h(1:8)
      write(10,"(13X,'EQ. DEPTH =',F8.2,1X,A2)") h(9), 'FT'
      write(10,"(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)") 'IN', 'LBS', '/', 'IN'
    case ('api')
      write(10,"(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'PCT',7X,'PCD',/,7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)") &
        'FT', 'IN', 'LBS', '/', 'FT', '**', '3', h(1:8)
      write(10,"(13X,'EQ. DEPTH =',F8.2,1X,A2)") h(9), 'FT'
      write(10,"(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)") 'IN', 'LBS', '/', 'IN'
    case ('silt')
      write(10,"(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Puf',/,7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,22X,A3,A1,A2,4X,A3,A1,A2,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)") &
        'FT', 'IN', 'LBS', '/', 'FT', '**', '3', 'LBS', '/', 'IN', 'LBS', '/', 'IN', h(1:8)
      write(10,"(13X,'EQ. DEPTH =',F8.2,1X,A2)") h(9), 'FT'
      write(10,"(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)") 'IN', 'LBS', '/', 'IN'
    end select
    ! The x record (list-directed in the engine: one blank, 1PE24.14E3).
    write(11,'(1X,1P,E24.14E3)') h(10)
    do j = 1, 17
      if (trim(name) == 'sand') then
        write(11,"(1P,2(1X,G15.8))") y(j), p(j)
      else
        write(11,"(1P,2(2X,G15.8))") y(j), p(j)
      end if
    end do
    close(10)
    close(11)
  end do
end program py_granular_print
