#!/usr/bin/env bash
# Sets up a real default print queue for the end-to-end report printing test: CUPS with the
# cups-pdf backend as the default destination "PDF", which writes each job as a PDF file to
# $HOME/PDF. Without a default destination that test is skipped.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive
apt-get install -y cups printer-driver-cups-pdf
mkdir -p /run/cups
# cupsd forks into the background; a second start while it runs is harmless to skip.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cupsd
fi
# Wait until the scheduler answers.
for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
done
lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
lpadmin -d PDF
lpstat -d
