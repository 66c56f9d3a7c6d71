// Draws the program's images (window icon, tool-strip and menu images, start picture,
// about picture) into app/resources/images. Run tools/images/draw-images.sh after a change
// here and commit the PNGs it writes; the build only reads the PNGs.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cmath>
#include <functional>

namespace {

// Paints vector drawings into QImages and saves them as PNG files in the folder given on the
// command line. An icon is a function that takes a painter and draws in 16-unit coordinates; main
// passes it to Render with a pixel size and hands the result to WritePng. StartPicture and
// AboutPicture paint in pixels and switch to the 16-unit grid only around their call to Monitor.
// The drawing functions leave their pen and brush changed, so a caller that paints on sets its own
// or wraps the call in save and restore.
const QColor kInk(0x1E, 0x3F, 0x66);
const QColor kBlue(0x2F, 0x6D, 0xB5);
const QColor kSky(0x5B, 0x9B, 0xE0);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kEdge(0x5A, 0x6B, 0x7D);
const QColor kFold(0xD6, 0xE0, 0xEA);
const QColor kYellow(0xF2, 0xB8, 0x2E);
const QColor kFolderBack(0xD9, 0xA3, 0x3A);
const QColor kFolderFront(0xF5, 0xCF, 0x6E);
const QColor kFolderEdge(0x8E, 0x66, 0x1C);
const QColor kBoard(0x2E, 0x8B, 0x57);
const QColor kBoardEdge(0x1B, 0x5A, 0x37);
const QColor kGold(0xE0, 0xB0, 0x40);
const QColor kRed(0xD0, 0x31, 0x2D);
const QColor kOrange(0xE0, 0x6C, 0x1F);
const QColor kSteel(0xB4, 0xC0, 0xCC);
const QColor kSteelEdge(0x5E, 0x6C, 0x7A);

using Drawing = std::function<void(QPainter&)>;

// Every icon is drawn on a 16-unit grid; the painter scales it to the pixel size.
QImage Render(int size, const Drawing& draw) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so the fill must come before any painting.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // At size 32 a unit is 2 pixels, at 24 it is 1.5. At 16, a 1-unit pen centred on a .5 coordinate
  // covers exactly one pixel, so outlines placed on halves stay sharp there.
  p.scale(size / 16.0, size / 16.0);
  draw(p);
  return image;
}

// The round caps lengthen a line by half the pen width at both ends; allow for that near the edge
// of the grid.
QPen Line(const QColor& color, double width = 1.0) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The head reaches 1.2 units past `to`, so `to` is not the tip. The two points must differ,
// because the direction is divided by their distance.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
  p.setPen(Line(color, 2.0));
  p.drawLine(from, to);
  // d is the unit vector along the shaft and n the one across it. For (8, 7.4) to (8, 2.6), d is
  // (0, -1) and n is (1, 0): the tip lands at (8, 1.4) and the base corners at (10.6, 4.8) and
  // (5.4, 4.8).
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  QPolygonF head;
  head << to + d * 1.2 << to - d * 2.2 + n * 2.6 << to - d * 2.2 - n * 2.6;
  p.setPen(Line(color, 0.6));
  p.setBrush(color);
  p.drawPolygon(head);
}

void Monitor(QPainter& p, bool withMark) {
  // The gradient uses the same grid units as the shapes, so it scales with them; beyond 3 and 11
  // the end colours simply continue.
  QLinearGradient screen(0, 3, 0, 11);
  screen.setColorAt(0, kSky);
  screen.setColorAt(1, kBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(0.5, 1.5, 15, 10.5), 1.2, 1.2);
  p.setBrush(screen);
  p.drawRect(QRectF(1.7, 2.7, 12.6, 8.1));
  p.setBrush(kInk);
  p.drawRect(QRectF(6.5, 12, 3, 2));
  p.drawRoundedRect(QRectF(3.5, 13.6, 9, 1.8), 0.8, 0.8);
  if (withMark) {
    // A "K" for Kestrune on the screen.
    p.setPen(Line(kPaper, 1.5));
    p.drawLine(QPointF(5.6, 4.3), QPointF(5.6, 9.3));
    p.drawLine(QPointF(10.2, 4.3), QPointF(6.4, 6.9));
    p.drawLine(QPointF(7.3, 6.4), QPointF(10.4, 9.3));
  }
}

void New(QPainter& p) {
  QPainterPath sheet;
  sheet.moveTo(3.5, 1.5);
  sheet.lineTo(9.5, 1.5);
  // The outline cuts off the corner at (13.5, 1.5); the fold triangle below shares the two ends of
  // that cut and is drawn with the same edge pen.
  sheet.lineTo(13.5, 5.5);
  sheet.lineTo(13.5, 14.5);
  sheet.lineTo(3.5, 14.5);
  sheet.closeSubpath();
  p.setPen(Line(kEdge));
  p.setBrush(kPaper);
  p.drawPath(sheet);
  QPolygonF fold;
  fold << QPointF(9.5, 1.5) << QPointF(9.5, 5.5) << QPointF(13.5, 5.5);
  p.setBrush(kFold);
  p.drawPolygon(fold);
  p.setPen(Line(kFold, 1.0));
  for (double y : {8.5, 10.5, 12.5}) p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
  // A spark: the document is new.
  QPainterPath star;
  const QPointF c(4.2, 4.2);
  // Eight points alternate between radius 3.6 and 1.2, 45 degrees apart, which gives four long
  // tips. The start angle of -90 degrees points up because y grows downwards: point 0 is (4.2,
  // 0.6), point 2 is (7.8, 4.2).
  for (int i = 0; i < 8; ++i) {
    const double r = (i % 2 == 0) ? 3.6 : 1.2;
    const double a = M_PI / 4 * i - M_PI / 2;
    const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  p.setPen(Line(QColor(0xB0, 0x80, 0x10), 0.6));
  p.setBrush(kYellow);
  p.drawPath(star);
}

// Painted from back to front: the front flap starts at y 8 and hides the lower part of the sheet,
// so only its strip from 6.5 to 8 stays visible.
void Open(QPainter& p) {
  QPainterPath back;
  back.moveTo(1.5, 13.5);
  back.lineTo(1.5, 3.5);
  back.lineTo(5.5, 3.5);
  back.lineTo(7, 5);
  back.lineTo(12.5, 5);
  back.lineTo(12.5, 13.5);
  back.closeSubpath();
  p.setPen(Line(kFolderEdge));
  p.setBrush(kFolderBack);
  p.drawPath(back);
  p.setPen(Line(kEdge, 0.8));
  p.setBrush(kPaper);
  p.drawRect(QRectF(3.5, 6.5, 8, 5));
  QPolygonF front;
  // The flap shares its bottom corners with the back and leans right to 15.2 at the top, which
  // makes the folder look open.
  front << QPointF(4, 8) << QPointF(15.2, 8) << QPointF(12.5, 13.5) << QPointF(1.5, 13.5);
  p.setPen(Line(kFolderEdge));
  p.setBrush(kFolderFront);
  p.drawPolygon(front);
}

void SaveDisk(QPainter& p) {
  p.setPen(Line(kInk));
  p.setBrush(kBlue);
  QPainterPath disk;
  disk.moveTo(1.5, 2.5);
  disk.quadTo(1.5, 1.5, 2.5, 1.5);
  disk.lineTo(12.5, 1.5);
  // The top right corner is cut straight, while the other three are rounded with quadTo.
  disk.lineTo(14.5, 3.5);
  disk.lineTo(14.5, 13.5);
  disk.quadTo(14.5, 14.5, 13.5, 14.5);
  disk.lineTo(2.5, 14.5);
  disk.quadTo(1.5, 14.5, 1.5, 13.5);
  disk.closeSubpath();
  p.drawPath(disk);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xDC, 0xE4, 0xEE));
  p.drawRect(QRectF(4, 2, 7.5, 4.5));
  p.setBrush(kInk);
  p.drawRect(QRectF(8.7, 2.7, 1.6, 3.1));
  p.setPen(Line(kInk, 0.8));
  p.setBrush(kPaper);
  p.drawRect(QRectF(3.5, 8.5, 9, 6));
  p.setPen(Line(QColor(0x9D, 0xB4, 0xCF), 0.9));
  p.drawLine(QPointF(5, 10.6), QPointF(11, 10.6));
  p.drawLine(QPointF(5, 12.6), QPointF(11, 12.6));
}

void HexaViewer(QPainter& p) {
  p.setPen(Line(kInk));
  p.setBrush(kPaper);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  // The bar fills the frame's inside exactly, since the 1-unit outline centred on 1.5 ends at 2.
  p.drawRect(QRectF(2, 2, 12, 2.5));
  // Rows of byte cells; one changed byte in red, as the hex view shows it.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const bool changed = (row == 2 && col == 1);
      p.setBrush(changed ? kRed : QColor(0x33, 0x3D, 0x48));
      // The red cell (row 2, column 1) starts at (6.8, 10); the last one ends at (13.2, 13.3),
      // still inside the frame.
      p.drawRect(QRectF(3 + col * 3.8, 5.8 + row * 2.1, 2.6, 1.2));
    }
}

void Registry(QPainter& p) {
  p.setPen(Line(kSteelEdge));
  p.setBrush(kSteel);
  p.drawRect(QRectF(1.5, 1.5, 10, 13));
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(0xD5, 0xDD, 0xE5));
    p.drawRect(QRectF(2.5, 2.5 + i * 4, 8, 3.2));
    p.setPen(Line(kSteelEdge, 1.0));
    p.drawLine(QPointF(5, 4.1 + i * 4), QPointF(8, 4.1 + i * 4));
    p.setPen(Line(kSteelEdge));
  }
  // Drawn last, at the middle drawer's height (2.5 + 4 + 1.6 = 8.1), so it covers most of that
  // drawer's handle and points out past the cabinet's right side.
  Arrow(p, QPointF(6.5, 8.1), QPointF(12.4, 8.1), kBoard);
}

// Keeps everything at y 8 or below, which leaves the upper half of the grid to the arrows of
// ReadEdid and WriteEdid.
void Board(QPainter& p) {
  p.setPen(Line(kBoardEdge));
  p.setBrush(kBoard);
  p.drawRect(QRectF(1.5, 8.5, 13, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x22, 0x22, 0x22));
  p.drawRect(QRectF(3, 9.5, 4, 3));
  p.setBrush(kGold);
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(8.5 + i * 1.4, 13.9, 0.8, 1.6));
  p.setBrush(QColor(0xE8, 0xEE, 0xE8));
  p.drawRect(QRectF(9, 10, 4, 1));
}

void ReadEdid(QPainter& p) {
  Board(p);
  // Points up, away from the board; WriteEdid's arrow points down at it, with its tip at y 6.6.
  Arrow(p, QPointF(8, 7.4), QPointF(8, 2.6), kBlue);
}

void WriteEdid(QPainter& p) {
  Board(p);
  Arrow(p, QPointF(8, 0.8), QPointF(8, 5.4), kOrange);
}

// Fixes withMark so that the monitor fits the one-argument Drawing type.
void Icon(QPainter& p) { Monitor(p, true); }

// A failed write is reported and returned, not fatal, so main can still try the remaining files.
bool WritePng(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The picture in the middle of the window before a document exists.
QImage StartPicture() {
  QImage image(560, 250, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient card(0, 0, 0, 250);
  card.setColorAt(0, QColor(0xFA, 0xFC, 0xFE));
  card.setColorAt(1, QColor(0xE2, 0xEA, 0xF3));
  p.setPen(QPen(QColor(0xC3, 0xCF, 0xDC), 1));
  p.setBrush(card);
  // The half-pixel inset puts the 1-pixel outline wholly inside the image.
  p.drawRoundedRect(QRectF(0.5, 0.5, 559, 249), 10, 10);

  // A large monitor whose screen shows the start of an EDID base block.
  p.save();
  p.translate(28, 28);
  p.scale(13, 13);
  Monitor(p, false);
  p.restore();

  QFont mono("DejaVu Sans Mono");
  mono.setPixelSize(11);
  p.setFont(mono);
  const char* rows[] = {"00 FF FF FF FF FF FF 00", "04 21 00 00 00 00 00 00", "01 00 01 03 80 34 20 78",
                        "EA 1E C5 AE 4F 34 B1 26", "0E 50 54 A5 4B 00 81 80"};
  // The advance of two digits and a space is the column step, so bytes drawn one at a time in
  // their own colours still line up.
  const double cell = QFontMetricsF(mono).horizontalAdvance("00 ");
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 8; ++c) {
      // One changed byte in red, as the hex view marks it.
      const bool changed = (r == 2 && c == 3);
      p.setPen(changed ? QColor(0xFF, 0xA8, 0xA0) : QColor(0xEE, 0xF5, 0xFD));
      // Each byte takes three characters of its row string: column 3 starts at offset 9, so the
      // marked byte in row 2 is "03".
      p.drawText(QPointF(57 + c * cell, 86 + r * 17), QString::fromLatin1(rows[r] + 3 * c, 2));
    }
  }

  QFont title("DejaVu Sans");
  title.setPixelSize(34);
  title.setBold(true);
  p.setFont(title);
  p.setPen(kInk);
  p.drawText(QPointF(272, 108), "Brenvoy");
  p.drawText(QPointF(272, 146), "Kestrune");
  QFont sub("DejaVu Sans");
  sub.setPixelSize(14);
  p.setFont(sub);
  p.setPen(QColor(0x4A, 0x5E, 0x74));
  p.drawText(QPointF(274, 176), "E-EDID and CTA-861 extension editor");
  p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(274, 190), QPointF(340, 190));
  return image;
}

// The picture at the left of the about box.
QImage AboutPicture() {
  QImage image(112, 136, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, 0, 136);
  band.setColorAt(0, QColor(0xE4, 0xEE, 0xF9));
  band.setColorAt(1, QColor(0xC6, 0xD8, 0xEE));
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(QRectF(0, 0, 112, 136), 8, 8);
  p.save();
  p.translate(12, 14);
  p.scale(88 / 16.0, 88 / 16.0);
  Monitor(p, true);
  // Also brings back the empty pen that Monitor replaced for its mark; without it the bars below
  // would get an outline.
  p.restore();
  p.setBrush(kBlue);
  for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(16 + i * 21, 114, 16, 6), 2, 2);
  p.setBrush(kRed);
  // Paints over the third blue bar, at x 58, so its place must follow the 21-pixel step above.
  p.drawRoundedRect(QRectF(16 + 2 * 21, 114, 16, 6), 2, 2);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts need the application object. It also removes the Qt options it knows, such as -platform,
  // from argc, so the count is checked afterwards.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const std::pair<const char*, Drawing> icons[] = {
      {"new", New},         {"open", Open},         {"save", SaveDisk},          {"hexaviewer", HexaViewer},
      {"registry", Registry}, {"readedid", ReadEdid}, {"writeedid", WriteEdid},
  };
  bool ok = true;
  for (const auto& [name, draw] : icons) {
    // &= does not short-circuit, so WritePng runs even after an earlier failure, and one failure
    // is enough for exit code 1.
    ok &= WritePng(Render(16, draw), out.filePath(QString("%1.png").arg(name)));
    // Qt picks up the @2x file by its name on high-density screens, so both names must keep the
    // same stem.
    ok &= WritePng(Render(32, draw), out.filePath(QString("%1@2x.png").arg(name)));
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    ok &= WritePng(Render(size, Icon), out.filePath(QString("kestrune-%1.png").arg(size)));
  ok &= WritePng(StartPicture(), out.filePath("start.png"));
  ok &= WritePng(AboutPicture(), out.filePath("about.png"));
  return ok ? 0 : 1;
}
