#!/bin/sh
# statement_options_section.sh ERP_HOST OUTPUT: writes the help2man include
# section with the statement's options, as `erp-host --statement --help`
# (the module's) prints them, kept as printed.
set -e
{
  printf '[statement options]\n.nf\n'
  QT_QPA_PLATFORM=offscreen "$1" --statement --help
  printf '.fi\n'
} > "$2"
