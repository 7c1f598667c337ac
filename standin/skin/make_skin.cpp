// Draws the stand-in skin's pictures into a directory:
//   make_skin OUTPUT_DIR [ICON_THEME_DIR]
// The toolbar and tree icons come from the Adwaita icon theme (Debian package
// adwaita-icon-theme, CC-BY-SA-3.0 or LGPL-3); everything else is drawn here.
// The PNGs it writes are committed; run it again only to change the skin.
#include <QDirIterator>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <map>
#include <utility>

namespace {

// main may replace this default from its second argument, and does so before the first icon is
// looked up.
QString g_theme = "/usr/share/icons/Adwaita";

// Takes the first file of that name anywhere below the folder for the size: name "folder" at 24
// searches Adwaita/24x24 for folder.png. A missing or unreadable icon is reported but does not
// fail the run; the null image returned is what group() and banner() test for.
QImage themeIcon(const QString& name, int size) {
    // The second arg() fills both %2 markers, so one number gives the whole "24x24".
    QDirIterator it(QString("%1/%2x%2").arg(g_theme).arg(size), {name + ".png"}, QDir::Files,
                    QDirIterator::Subdirectories);
    if (it.hasNext()) {
        QImage img(it.next());
        // Scaling keeps the proportions, so the result can be narrower or lower than the cell;
        // group() centres it.
        if (!img.isNull())
            return img.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    std::fprintf(stderr, "icon %s not found at %d px; cell left blank\n", qPrintable(name), size);
    return {};
}

QImage transparent(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the cells nothing is drawn into depend on this
    // fill.
    img.fill(Qt::transparent);
    return img;
}

bool save(const QImage& img, const QString& dir, const QString& file) {
    if (!img.save(dir + "/" + file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// An image group: square cells side by side.
QImage group(int cellSize, int cells, const std::map<int, QImage>& pictures) {
    QImage img = transparent(cellSize * cells, cellSize);
    QPainter p(&img);
    // The map key is the cell number and each picture is centred in its cell. A 16 by 12 picture
    // at index 57 with 24 px cells lands at x 57 * 24 + 4 = 1372 and y 6. Keys must stay below
    // `cells`, or the picture falls outside the strip.
    for (auto& [index, pic] : pictures)
        if (!pic.isNull())
            p.drawImage(index * cellSize + (cellSize - pic.width()) / 2, (cellSize - pic.height()) / 2, pic);
    return img;
}

// Shades from `top` to `bottom` and draws the border along the upper and lower edges only, leaving
// the sides open.
QImage pushButtonCell(int size, QColor top, QColor bottom, QColor border) {
    QImage img = transparent(size, size);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, size, size, g);
    p.setPen(border);
    p.drawLine(0, 0, size - 1, 0);
    p.drawLine(0, size - 1, size - 1, size - 1);
    return img;
}

enum class Glyph { Minimise, Maximise, Restore };

QImage paneButton(Glyph glyph, QColor face, QColor frame, QColor ink) {
    QImage img = transparent(16, 16);
    QPainter p(&img);
    // With smoothing off, the one-pixel lines fall on whole pixels and stay sharp at this small
    // size.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(frame);
    p.setBrush(face);
    // An outline drawn with a one-pixel pen covers one pixel more than its stated size, so 15
    // fills the 16 px picture. The glyphs below count the same way: a rectangle of 7 matches a
    // title bar 8 wide.
    p.drawRect(0, 0, 15, 15);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Minimise:
        p.fillRect(4, 10, 8, 2, ink);
        break;
    case Glyph::Maximise:
        p.drawRect(4, 4, 7, 7);
        p.fillRect(4, 4, 8, 2, ink);
        break;
    case Glyph::Restore:
        p.drawRect(6, 3, 6, 5);
        p.fillRect(6, 3, 7, 2, ink);
        // Paints the face colour over the part of the rear window that the front one hides. It has
        // to come after the rear outline and before the front one.
        p.fillRect(3, 6, 7, 6, face);
        p.drawRect(3, 6, 6, 5);
        p.fillRect(3, 6, 7, 2, ink);
        break;
    }
    return img;
}

QImage banner() {
    QImage img(800, 60, QImage::Format_ARGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 800, 0);
    g.setColorAt(0, QColor(46, 104, 170));
    g.setColorAt(0.6, QColor(120, 170, 220));
    // It ends in the skin's background colour, which the fill label right of
    // the picture takes, so the banner row reads as one piece at any width.
    g.setColorAt(1, QColor(222, 235, 247));
    // Covers the whole picture, so the image needs no clearing first.
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // A few soft rings for texture.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    // Radii run 30, 58, 86 and so on up to 198, seven rings in all. Only the smallest fits the 60
    // px height; the rest show as arcs.
    for (int r = 30; r < 220; r += 28)
        p.drawEllipse(QPoint(560, 30), r, r);
    // At 48 px the icon leaves 6 px above and below and ends at x 64, short of the title at 76.
    // Without it the banner is still drawn.
    QImage icon = themeIcon("x-office-calendar", 48);
    if (!icon.isNull())
        p.drawImage(16, 6, icon);
    QFont title("Noto Sans CJK SC");
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(76, 0, 400, 60), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8("工作日志"));
    QFont sub("Noto Sans CJK SC");
    sub.setPixelSize(12);
    p.setFont(sub);
    p.setPen(QColor(235, 243, 252));
    p.drawText(QRect(200, 0, 300, 60), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8("记录每一天的工作"));
    return img;
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is created, which reads it to choose its
    // platform. It lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Not used by name, but Qt needs it alive for drawing text with fonts.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_skin OUTPUT_DIR [ICON_THEME_DIR]\n");
        // Exit code 2 means wrong usage; 1 at the end means that some picture could not be
        // written.
        return 2;
    }
    QString out = QString::fromLocal8Bit(argv[1]);
    if (argc > 2)
        g_theme = QString::fromLocal8Bit(argv[2]);
    // Collected with &= so that one failed write does not stop the remaining pictures from being
    // tried.
    bool ok = true;

    // Toolbar: the cells the work-log toolbar uses; the others stay blank.
    const std::map<int, const char*> toolbarIcons = {
        {57, "document-new"},
        {56, "accessories-text-editor"},
        {59, "edit-delete"},
        {108, "mail-message-new"},
        {178, "mail-reply-sender"},
        {110, "mail-mark-junk"},
        {23, "folder"},
        {3, "document-print"},
        {0, "help-browser"},
        {4, "help-about"},
        {9, "application-exit"},
    };
    std::map<int, QImage> toolbar;
    for (auto& [index, name] : toolbarIcons)
        toolbar[index] = themeIcon(name, 24);
    // The strip has 180 cells of 24 px, 4320 px wide. The cell numbers are positions in it, so an
    // icon must not move when others are added.
    ok &= save(group(24, 180, toolbar), out, "toolbar.png");

    // Push buttons: 36-38 search (normal, hot, pressed), 39-41 filter.
    std::map<int, QImage> buttons;
    // Each base takes three neighbouring cells, so the last one filled is 39 + 2 = 41 and the
    // strip needs 42 cells.
    for (int base : {36, 39}) {
        buttons[base] = pushButtonCell(24, QColor(250, 252, 255), QColor(200, 222, 244), QColor(120, 160, 205));
        buttons[base + 1] = pushButtonCell(24, QColor(255, 250, 230), QColor(250, 220, 150), QColor(220, 170, 80));
        buttons[base + 2] = pushButtonCell(24, QColor(170, 200, 235), QColor(210, 228, 247), QColor(90, 130, 180));
    }
    ok &= save(group(24, 42, buttons), out, "buttons.png");

    // Tree: 0 folder, 1 open folder, 2 calendar, 3 document, 4 and 5 person.
    std::map<int, QImage> tree = {
        {0, themeIcon("folder", 16)},
        {1, themeIcon("folder-open", 16)},
        {2, themeIcon("x-office-calendar", 16)},
        {3, themeIcon("text-x-generic", 16)},
        {4, themeIcon("avatar-default", 16)},
        {5, themeIcon("avatar-default", 16)},
    };
    ok &= save(group(16, 6, tree), out, "tree.png");

    // Pane buttons.
    struct State {
        const char* suffix;
        QColor face, frame, ink;
    };
    const State states[] = {
        {"normal", QColor(236, 244, 252), QColor(120, 160, 205), QColor(40, 70, 120)},
        {"hot", QColor(255, 240, 200), QColor(220, 170, 80), QColor(40, 70, 120)},
        {"pressed", QColor(180, 205, 235), QColor(90, 130, 180), QColor(20, 40, 80)},
        {"disabled", QColor(238, 238, 238), QColor(190, 190, 190), QColor(170, 170, 170)},
    };
    const std::pair<Glyph, const char*> glyphs[] = {
        {Glyph::Minimise, "min"}, {Glyph::Maximise, "max"}, {Glyph::Restore, "restore"}};
    // Four states times three glyphs give twelve files, named like min_normal.png and
    // restore_disabled.png.
    for (const State& s : states)
        for (const auto& [glyph, prefix] : glyphs)
            ok &= save(paneButton(glyph, s.face, s.frame, s.ink), out, QString("%1_%2.png").arg(prefix, s.suffix));

    ok &= save(banner(), out, "banner.png");
    return ok ? 0 : 1;
}
