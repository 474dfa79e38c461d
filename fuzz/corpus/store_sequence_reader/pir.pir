ENTRY           PIRTEST  #type complete
TITLE           test protein in PIR layout
SEQUENCE
                5        10        15        20
      1 M K T A Y I A K Q R Q I S F V K S H F S
     21 R Q
///
