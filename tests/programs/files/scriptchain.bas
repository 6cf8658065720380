#!/usr/bin/env tarvik-plain
PRINT "chained script"
