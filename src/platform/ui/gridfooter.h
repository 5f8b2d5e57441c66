#pragma once

#include <QWidget>

namespace kolva::ui {

class GridView;

// The summary band under a grid view's rows: each summarised column's count or sum, in the
// column's place, following the header when columns are resized, moved or scrolled.
class GridFooter final : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(GridView* view);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] QRect cellRect(int column) const;
    [[nodiscard]] int columnAt(int x) const;

    GridView* m_view;
};

} // namespace kolva::ui
