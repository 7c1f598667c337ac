#pragma once
// The report's drawing through a QPainter, onto a printer, the preview or a
// PDF writer.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "print/report_painter.h"

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QTextLayout;

namespace print {

class QtReportPainter : public ReportPainter {
public:
    // Draws on `painter`, whose device is `device` at `resolution` dots per inch.
    QtReportPainter(QPainter& painter, QPagedPaintDevice& device, int resolution);
    ~QtReportPainter() override;
    QtReportPainter(const QtReportPainter&) = delete;
    QtReportPainter& operator=(const QtReportPainter&) = delete;

    void beginPage(int index, int count) override;
    void setOrigin(double x, double y, double scale) override;
    double lineHeight(const TextFont& font) override;
    double textWidth(const std::string& text, const TextFont& font) override;
    void fillRect(const RectF& rect, ui::Color colour) override;
    void drawText(const std::string& text, const TextBox& box) override;
    void drawLines(const std::vector<LineF>& lines, double width) override;

private:
    // Fonts of the cell styles, with their line heights, and the texts laid
    // out in them: a report has a few styles and many cells, and its names,
    // categories, dates and small numbers come back row after row.
    struct Line {
        std::shared_ptr<QTextLayout> layout; // null: not one line
        double width = 0, height = 0;
    };
    struct Font {
        QFont font;
        double lineHeight = 0;
        QHash<QString, Line> lines;
    };
    Font& font(const TextFont& style);
    const Line& line(Font& font, const QString& text);
    void setPen(const QColor& colour);

    QPainter& p;
    QPagedPaintDevice& device;
    int resolution;
    std::map<TextFont, Font> m_fonts;
    QColor pen;
    bool penSet = false;
};

// The typeface the painter uses for a family name: the family itself when
// installed, else a CJK face of the same kind (serif for 宋体).
std::string printableFamily(const std::string& family);

} // namespace print
