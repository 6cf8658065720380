#!/usr/bin/env tarvik-plain
PRINT "script"
