#pragma once

#include "platform/report/band.h"
#include "platform/report/layout.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <stdexcept>

class QIODevice;
class QPdfWriter;
class QPrinter;

namespace kolva::report {

class Pipeline;

// Printing or writing a report failed; the text is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// A break level: a header before the first record of each run of records with the same key
// and a footer after its last record (the footer reads that last record).
struct Group {
    QString field;
    std::function<QVariant()> key;
    Band header;
    Band footer;
};

// A banded report: a page header and column header on every page, a title on the first, one
// detail band per record of the pipeline (groups around them), a summary after the last
// record and a page footer at the bottom of every page. Bands that do not fit move to the
// next page. layout() places everything without painting; the print functions paint it.
class Report final {
public:
    Report();

    [[nodiscard]] const QString& documentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }

    [[nodiscard]] const QPageSize& pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize& size) { m_pageSize = size; }
    [[nodiscard]] QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    // Left, top, right and bottom margins in millimetres.
    [[nodiscard]] const QMarginsF& margins() const { return m_margins; }
    void setMargins(const QMarginsF& mm) { m_margins = mm; }
    // Paper size as oriented, and the width between the margins, in millimetres.
    [[nodiscard]] QSizeF paperSize() const;
    [[nodiscard]] double bodyWidth() const;

    // Not owned; without one the detail band prints once.
    [[nodiscard]] Pipeline* pipeline() const { return m_pipeline; }
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }

    // The moment printed by the date variables; invalid means the time of each run.
    void setPrintTime(const QDateTime& time) { m_printTime = time; }

    // Runs with the pipeline on its first record, before anything is placed.
    std::function<void()> beforePrint;

    [[nodiscard]] Band& title() { return m_title; }
    [[nodiscard]] Band& pageHeader() { return m_pageHeader; }
    [[nodiscard]] Band& columnHeader() { return m_columnHeader; }
    [[nodiscard]] Band& detail() { return m_detail; }
    [[nodiscard]] Band& summary() { return m_summary; }
    [[nodiscard]] Band& pageFooter() { return m_pageFooter; }
    [[nodiscard]] const Band& title() const { return m_title; }
    [[nodiscard]] const Band& pageHeader() const { return m_pageHeader; }
    [[nodiscard]] const Band& columnHeader() const { return m_columnHeader; }
    [[nodiscard]] const Band& detail() const { return m_detail; }
    [[nodiscard]] const Band& summary() const { return m_summary; }
    [[nodiscard]] const Band& pageFooter() const { return m_pageFooter; }

    // Groups nest in the order they are added, the first outermost.
    Group& addGroup(const QString& field);
    Group& addGroup(std::function<QVariant()> key);
    [[nodiscard]] const std::deque<Group>& groups() const { return m_groups; }

    // Reads the pipeline from its first record and places every band on its pages.
    [[nodiscard]] Layout layout();

    void printToPdf(const QString& path);
    // The PDF into a device (a buffer, say), for a caller that stores or places it itself.
    void printToPdf(QIODevice& device);
    void printToPrinter(QPrinter& printer);
    // To the default printer when there is one (returns an empty text), otherwise to a PDF
    // file named after the document in the given folder (returns its path).
    QString print(const QString& fallbackFolder);
    // The PDF file name print() falls back to: the document name without folder parts.
    [[nodiscard]] QString fileName() const;

private:
    [[nodiscard]] QPageLayout pageLayout() const;
    void writePdf(QPdfWriter& writer, const Layout& pages, const QString& target) const;

    QString m_documentName;
    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    Pipeline* m_pipeline = nullptr;
    QDateTime m_printTime;
    Band m_title, m_pageHeader, m_columnHeader, m_detail, m_summary, m_pageFooter;
    std::deque<Group> m_groups;
};

} // namespace kolva::report
