10 REM Host commands show their output and error output in the window,
20 REM each line feed after a carriage return
30 OSCLI "SPOOL "+ARGV$(1)
40 PRINT "a"
50 *echo b
60 *sh -c "echo to error >&2; printf 'no end'"
70 PRINT
80 REM Bytes of 128 and more are shown
90 *printf '\200\377\n'
95 REM A command runs whole, however long
97 OSCLI "echo "+STRING$(300,"x")+"/"
100 REM Standard input is not the interpreter's
110 */cat
120 REM *CAT and *. list the directory with ls -l
130 DIM d$(1):OSCLI "mktemp -d" TO d$():OSCLI "CD "+d$(1)
140 *.
150 *CAT anything
160 REM A zero byte ends what is shown; the output after it, far more than
170 REM a pipe holds, is still read, and the command runs to its end
180 *printf 'shown\000hidden'; head -c 300000 /dev/zero && touch ran.to.end
190 PRINT
200 *ls
210 *CD /
220 OSCLI "rm -r "+d$(1)
230 *SPOOL
