! Formats values with gfortran for the differential test of the record
! writer. Each input line: kind (R real, I integer) in column 1, the value
! in columns 3-22 (for R the 64 bits of the double as an integer), the
! format from column 24. Each case's records are followed by a line "@@".
program format_oracle
  implicit none
  character(len=400) :: line, fmt
  character(len=1) :: kind
  integer(8) :: bits
  integer(4) :: iv
  real(8) :: x
  integer :: ios
  do
    read(*, '(A)', iostat=ios) line
    if (ios /= 0) exit
    read(line, '(A1,1X,I20,1X,A)') kind, bits, fmt
    if (kind == 'R') then
      x = transfer(bits, x)
      write(*, fmt) x
    else
      iv = int(bits, 4)
      write(*, fmt) iv
    end if
    write(*, '(A)') '@@'
  end do
end program format_oracle
