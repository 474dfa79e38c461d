ID   TEST_HUMAN              Reviewed;          24 AA.
AC   P99999;
DE   RecName: Full=Test protein;
SQ   SEQUENCE   24 AA;  2650 MW;  0123456789ABCDEF CRC64;
     MKVLAAGIVG LLLAVQPAQA ESWX
//
