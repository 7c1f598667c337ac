#!/usr/bin/env bash
# One printing test under Wine, and the checks of what it wrote with the
# tools a person would use: ps2pdf, pdftotext, pdftoppm, unzip.
#   print_check.sh CASE BIN_DIR SOURCE_DIR
# The test printer and the font substitutes are set up in the prefix first.
# Wine as every Windows test has it (tools/wine-session, in the prefix
# build/win32/wineprefix when not run inside a session already).
set -uo pipefail
case=$1 bin=$2 src=$3
bin=$(cd "$bin" && pwd)
[ -n "${WORKLOG_WINE_SESSION:-}" ] || exec "$src/tools/wine-session" "$(dirname "$bin")/wineprefix" -- "$0" "$@"
out=$bin/../print-out
mkdir -p "$out"
fail() { echo "FAIL $*"; status=1; }
status=0

run() { wine "$bin/worklog_print_test.exe" "$@"; }
run setup "$(winepath -w "$src/tests/windows/generic.ppd")" >/dev/null || { run setup "$(winepath -w "$src/tests/windows/generic.ppd")"; exit 1; }
wout=$(winepath -w "$out")

# The texts of a PDF and its page count; fails when there are none.
pdf_checks() {
    local pdf=$1 text pages
    text=$(pdftotext -layout "$pdf" - 2>/dev/null)
    [ -n "$text" ] || { fail "pdftotext gave nothing for $pdf"; return; }
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = 3 ] && echo "ok   three pages" || fail "$pages pages, not 3"
    for t in 工作日志报表 序号 日志标题 发布时间 两倍点击 研发部 制表人：张三 审核： 统计 第1 共3 本报表由工作日志生成。 技术要点整理; do
        grep -qF "$t" <<<"$text" && echo "ok   the PDF holds \"$t\"" || fail "the PDF lacks \"$t\""
    done
    # The headings repeat on every page.
    n=$(grep -o 序号 <<<"$text" | wc -l)
    [ "$n" = 3 ] && echo "ok   the headings on each page" || fail "序号 $n times"
}

case $case in
metafiles)
    run metafiles "$(winepath -w "$src/tests/golden")" || status=1
    ;;
print)
    rm -f "$out/report.ps" "$out/report.pdf"
    run print "$wout" || status=1
    if [ -s "$out/report.ps" ]; then
        ps2pdf "$out/report.ps" "$out/report.pdf" && pdf_checks "$out/report.pdf"
        # One page for a person to look at.
        pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$out/report.pdf" "$out/report_page1" &&
            echo "ok   page 1 rendered: $out/report_page1.png" || fail "pdftoppm"
    else
        fail "no PostScript written"
    fi
    ;;
pdf)
    rm -f "$out/report_pdf_printer.ps"
    run pdf "$wout" || status=1
    [ -s "$out/report_pdf_printer.ps" ] && ps2pdf "$out/report_pdf_printer.ps" "$out/report_pdf_printer.pdf" &&
        pdf_checks "$out/report_pdf_printer.pdf" || fail "nothing written through the PDF printer"
    ;;
xlsx)
    rm -f "$out/report.xlsx"
    run xlsx "$wout" || status=1
    sheet=$(unzip -p "$out/report.xlsx" xl/worksheets/sheet1.xml 2>/dev/null)
    strings=$(unzip -p "$out/report.xlsx" xl/sharedStrings.xml 2>/dev/null)
    book=$(unzip -p "$out/report.xlsx" xl/workbook.xml 2>/dev/null)
    grep -qF 工作日志报表 <<<"$strings" && echo "ok   the title in the shared strings" || fail "no title"
    grep -qF '<mergeCell ref="A1:F1"/>' <<<"$sheet" && echo "ok   the title merged" || fail "no title merge"
    grep -qF '<mergeCell ref="A2:F2"/>' <<<"$sheet" && echo "ok   the header merged" || fail "no header merge"
    grep -qF '$1:$3' <<<"$book" && echo "ok   the headings repeat" || fail "no repeated rows"
    a4=$(grep -o '<c r="A4"[^>]*>\(<v>[^<]*</v>\)\?' <<<"$sheet" | head -1)
    [[ $a4 != *'t="s"'* && $a4 == *'<v>1</v>'* ]] && echo "ok   a serial number is a number" || fail "A4 is $a4"
    grep -qF '<c r="A48"' <<<"$sheet" && echo "ok   page-end footers left out" || fail "no A48"
    ;;
settings | statistics)
    run "$case" || status=1
    ;;
chart)
    rm -f "$out/chart.ps" "$out/chart.pdf"
    run chart "$wout" || status=1
    if [ -s "$out/chart.ps" ] && ps2pdf "$out/chart.ps" "$out/chart.pdf"; then
        pages=$(pdfinfo "$out/chart.pdf" | sed -n 's/^Pages: *//p')
        last=$(pdftotext -layout -f "$pages" -l "$pages" "$out/chart.pdf" - 2>/dev/null)
        for t in 研发部提交率 王芳 李娜 刘洋 37.5% 100.0%; do
            grep -qF "$t" <<<"$last" && echo "ok   the chart's page holds \"$t\"" || fail "the chart's page lacks \"$t\""
        done
        pdftoppm -png -r 60 -f "$pages" -l "$pages" -singlefile "$out/chart.pdf" "$out/chart_page" &&
            echo "ok   the chart rendered: $out/chart_page.png" || fail "pdftoppm"
    else
        fail "no PostScript written"
    fi
    ;;
tabs)
    run tabs || status=1
    ;;
boxes)
    run boxes || status=1
    ;;
content)
    rm -f "$out/content.ps" "$out/content.pdf"
    run content "$wout" || status=1
    if [ -s "$out/content.ps" ] && ps2pdf "$out/content.ps" "$out/content.pdf"; then
        text=$(pdftotext "$out/content.pdf" - 2>/dev/null)
        for t in 周例会纪要 报表打印 下周 打印预览 保存为Excel 项目 进度 90%; do
            grep -qF "$t" <<<"$text" && echo "ok   the content holds \"$t\"" || fail "the content lacks \"$t\""
        done
    else
        fail "no PostScript of the content"
    fi
    ;;
names)
    run names "$wout" || status=1
    ;;
preview)
    run preview "$wout" || status=1
    [ -s "$out/preview.bmp" ] && convert "$out/preview.bmp" "$out/preview.png" 2>/dev/null
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
exit $status
