REM The library resolves "value" while this program runs; the chained
REM program makes its own "value" at another place in the heap.
value=5
PROCshow
CHAIN "d2/chained.bas"
