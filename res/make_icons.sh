#!/usr/bin/env bash
# Draws the toolbar icons (16 x 16) and the program icon with ImageMagick.
# The PNGs are kept in the repository; run this only to change them.
set -euo pipefail
convert() { /usr/bin/convert "$@"; }
cd "$(dirname "$0")/icons"
icon() { # name, draw primitives...
  local name=$1; shift
  convert -size 16x16 xc:none -strokewidth 1 "$@" "PNG32:$name.png"
}
# Calendar page with day rows: the monthly report.
icon report_days -fill white -stroke '#204a87' -draw 'rectangle 1,2 14,14' \
  -fill '#204a87' -draw 'rectangle 1,2 14,5' -stroke none -fill '#3465a4' \
  -draw 'rectangle 3,7 5,8' -draw 'rectangle 7,7 9,8' -draw 'rectangle 11,7 12,8' \
  -draw 'rectangle 3,10 5,11' -draw 'rectangle 7,10 9,11' -draw 'rectangle 11,10 12,11'
# Clock face: the daily report by hours.
icon report_hourly -fill white -stroke '#204a87' -draw 'circle 7.5,7.5 7.5,1' \
  -stroke '#a40000' -draw 'line 7,8 7,3' -draw 'line 7,8 11,8'
# Printer.
icon report_print -fill white -stroke '#2e3436' -draw 'rectangle 4,1 11,6' \
  -fill '#888a85' -draw 'rectangle 1,6 14,11' -fill white -draw 'rectangle 4,10 11,14' \
  -stroke '#555753' -draw 'line 5,12 10,12'
# Open folder.
icon file_load -fill '#edd400' -stroke '#8f5902' -draw 'polygon 1,4 6,4 7,5 14,5 14,13 1,13' \
  -fill '#fce94f' -draw 'polygon 3,8 15,8 13,13 1,13'
# Floppy disk.
icon file_save -fill '#3465a4' -stroke '#204a87' -draw 'rectangle 1,1 14,14' \
  -fill white -stroke none -draw 'rectangle 4,2 11,6' -fill '#d3d7cf' -draw 'rectangle 4,9 11,14'
# Database cylinder with an arrow: hand over to Access.
icon file_access -fill '#a40000' -stroke '#5c0000' -draw 'rectangle 5,4 14,13' \
  -draw 'ellipse 9.5,4 4.5,2 0,360' -fill '#cc0000' -draw 'ellipse 9.5,13 4.5,2 0,180' \
  -stroke '#4e9a06' -strokewidth 2 -draw 'line 0,9 5,9' -draw 'line 3,6 5,9' -draw 'line 3,12 5,9'
# Collector with a list: the reading task.
icon collector_task -fill '#555753' -stroke '#2e3436' -draw 'roundrectangle 3,1 12,14 2,2' \
  -fill '#8ae234' -stroke none -draw 'rectangle 5,3 10,6' -fill white \
  -draw 'rectangle 5,8 10,8' -draw 'rectangle 5,10 10,10' -draw 'rectangle 5,12 8,12'
# Collector with an arrow out: read its memory.
icon collector_read -fill '#555753' -stroke '#2e3436' -draw 'roundrectangle 1,1 10,14 2,2' \
  -fill '#8ae234' -stroke none -draw 'rectangle 3,3 8,6' \
  -stroke '#204a87' -strokewidth 2 -draw 'line 8,10 15,10' -draw 'line 12,7 15,10' -draw 'line 12,13 15,10'
# Program icon: a report sheet with a heat curve.
convert -size 32x32 xc:none -fill white -stroke '#204a87' -strokewidth 2 \
  -draw 'rectangle 4,2 27,29' -stroke '#a40000' -fill none \
  -draw 'polyline 7,24 12,18 16,20 21,10 25,12' -stroke '#3465a4' -strokewidth 1 \
  -draw 'line 7,6 24,6' -draw 'line 7,9 18,9' PNG32:svod.png
