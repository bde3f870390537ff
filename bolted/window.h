#pragma once
// The bolted connection window (Form_NABSHIPICH).
//
// The controls come from window.ui; the list entries and the default input texts from
// bolted/form.h. The design button reads the controls through formView(), runs
// runBoltedDesign and writes boltedWriteBack's updates back into the result boxes, the shop
// note (Label17 element 1) and the sketch captions. The connection sketch is drawn on the
// window's surface from a table of lines and rectangles, beneath the Label4 captions. The
// print button only emits DesignerWindow's signals; the report is connected by whoever opens
// the window.

#include "app/ui/designerwindow.h"

#include <memory>

namespace Ui {
class BoltedWindow;
}

namespace shearconn::bolted {

class BoltedWindow final : public ui::DesignerWindow {
    Q_OBJECT

public:
    explicit BoltedWindow(QWidget* parent = nullptr);
    ~BoltedWindow() override;

    // The load handler: the eight default input texts, and the focus in Text1.
    void load();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void design() override;

    std::unique_ptr<Ui::BoltedWindow> m_ui;
};

} // namespace shearconn::bolted
