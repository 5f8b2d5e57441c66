/*
 * Runs a report and sends the result to a PDF or a printer. Each print path first has layout()
 * build the complete set of pages, then sets up its device with pageLayout(), and ends in
 * paintPages, which draws the pages one by one. The records are thus read to the end before
 * painting starts, and an error while reading leaves the device unpainted.
 */
#include "platform/report/report.h"

#include "platform/report/layouter.h"
#include "platform/report/pagepainter.h"
#include "platform/report/textmetrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace kolva::report {

namespace {

// The context the translation update files these texts under: the namespace, as this
// helper is no member of Report.
QString tr(const char* text) {
    return QCoreApplication::translate("kolva::report", text);
}

void paintPages(QPagedPaintDevice& device, const Layout& layout, const QString& target) {
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(tr("Não foi possível imprimir o relatório em %1.").arg(target));
    // A 300 dpi device gives 300 / 720, about 0.417, so 720 layout dots cover one inch of paper.
    const double scaleX = device.logicalDpiX() / kDotsPerInch;
    const double scaleY = device.logicalDpiY() / kDotsPerInch;
    for (int i = 0; i < layout.pageCount(); ++i) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second on.
        if (i > 0 && !device.newPage())
            throw ReportError(tr("Não foi possível imprimir o relatório em %1.").arg(target));
        // Restoring after each page keeps its scale from multiplying with that of the next.
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, layout.pages[size_t(i)]);
        painter.restore();
    }
    if (!painter.end())
        throw ReportError(tr("Não foi possível concluir o relatório em %1.").arg(target));
}

} // namespace

// The text is stored as UTF-8, which message() decodes again.
ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

Report::Report() = default;

QSizeF Report::paperSize() const {
    const QSizeF size = m_pageSize.size(QPageSize::Millimeter);
    // Landscape A4 turns 210 by 297 mm into 297 by 210, which with the default margins leaves a
    // body 277 mm wide.
    return m_orientation == QPageLayout::Landscape ? size.transposed() : size;
}

double Report::bodyWidth() const {
    return paperSize().width() - m_margins.left() - m_margins.right();
}

Group& Report::addGroup(const QString& field) {
    // The deque keeps this reference valid while more groups are added, so a caller may go on
    // filling the bands through it.
    Group& group = m_groups.emplace_back();
    group.field = field;
    return group;
}

Group& Report::addGroup(std::function<QVariant()> key) {
    Group& group = m_groups.emplace_back();
    group.key = std::move(key);
    return group;
}

Layout Report::layout() {
    const QDateTime time = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    return Layouter(*this, time).run();
}

// The margins are zero because items are measured from the paper's corner; margins on the device
// would shift them.
QPageLayout Report::pageLayout() const {
    return QPageLayout(m_pageSize, m_orientation, QMarginsF(), QPageLayout::Millimeter);
}

void Report::printToPdf(const QString& path) {
    const Layout pages = layout();
    QPdfWriter writer(path);
    writePdf(writer, pages, QDir::toNativeSeparators(path));
}

void Report::printToPdf(QIODevice& device) {
    const Layout pages = layout();
    QPdfWriter writer(&device);
    writePdf(writer, pages, m_documentName);
}

void Report::writePdf(QPdfWriter& writer, const Layout& pages, const QString& target) const {
    writer.setPageLayout(pageLayout());
    writer.setResolution(300);
    writer.setTitle(m_documentName);
    writer.setCreator(QStringLiteral("Kolva"));
    paintPages(writer, pages, target);
}

void Report::printToPrinter(QPrinter& printer) {
    const Layout pages = layout();
    // Without full page the origin would be the corner of the printable area, not of the paper.
    printer.setFullPage(true);
    // When the printer refuses the layout as a whole, size and orientation are requested one by
    // one.
    if (!printer.setPageLayout(pageLayout())) {
        printer.setPageSize(m_pageSize);
        printer.setPageOrientation(m_orientation);
    }
    printer.setDocName(m_documentName);
    const QString target = printer.outputFileName().isEmpty()
                               ? printer.printerName()
                               : QDir::toNativeSeparators(printer.outputFileName());
    paintPages(printer, pages, target);
}

// Only a missing default printer leads to the PDF; a failed print on an existing one throws.
QString Report::print(const QString& fallbackFolder) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printToPrinter(printer);
        return {};
    }
    if (!QDir().mkpath(fallbackFolder))
        throw ReportError(
            tr("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(fallbackFolder)));
    const QString path = QDir(fallbackFolder).filePath(fileName());
    printToPdf(path);
    return path;
}

// For example "a/b:c" gives "b_c.pdf", and "a/" leaves nothing after the slash and gives
// "relatorio.pdf". An ending such as ".PDF" is kept as it is.
QString Report::fileName() const {
    // Only the last part of the name counts, so a name never leads outside the folder.
    QString name = m_documentName.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    name.replace(QRegularExpression(QStringLiteral("[:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("relatorio");
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QLatin1String(".pdf");
    return name;
}

} // namespace kolva::report
