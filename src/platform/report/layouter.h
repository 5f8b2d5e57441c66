#pragma once

#include "platform/report/layout.h"

#include <QDateTime>
#include <QVariantList>

namespace kolva::report {

class Report;
class Pipeline;

// The layout pass of one run: reads the pipeline once and fills pages with placed items.
class Layouter final {
public:
    Layouter(const Report& report, QDateTime printTime);

    [[nodiscard]] Layout run();

private:
    // A band resolved for the current record: items relative to the band's top left.
    struct Block {
        std::vector<PageItem> items;
        double height = 0;
    };

    [[nodiscard]] Block resolve(const Band& band, BandKind kind) const;
    [[nodiscard]] PageItem resolve(const Element& element, BandKind kind) const;
    [[nodiscard]] QString dataText(const Element& element) const;
    [[nodiscard]] QVariantList groupKeys() const;
    [[nodiscard]] int changedLevel(const QVariantList& before) const;
    void readRecords();
    void readOnce();
    void placeGroupHeaders(int from, double reserve);
    void place(const Block& block, double reserve = 0);
    void put(const Block& block);
    // Cuts a block taller than a page within the room left: what fits, and the rest.
    [[nodiscard]] std::pair<Block, Block> split(const Block& block, double room) const;
    void place(const Band& band, BandKind kind);
    void startPage();
    void finishPage();
    void fillVariables();

    const Report& m_report;
    Pipeline* m_pipeline;
    QDateTime m_printTime;
    Layout m_layout;
    double m_y = 0;
    double m_limit = 0;
    double m_pageTop = 0; // where the page's records start, below its headers
};

} // namespace kolva::report
