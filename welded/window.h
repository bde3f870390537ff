#pragma once
// The welded connection window (Form_NABSHIJANJOSH).
//
// The controls come from window.ui; the list entries and the default input texts from
// welded/form.h. The design button reads the controls through formView(), runs
// runWeldedDesign and writes weldedWriteBack's updates back into the result boxes and the
// sketch captions; the window then repaints its surface, on which the connection sketch is
// drawn from a table of lines and rectangles beneath the Label4 captions. The print button
// only emits DesignerWindow's signals; the report is connected by whoever opens the window.

#include "app/ui/designerwindow.h"

#include <memory>

namespace Ui {
class WeldedWindow;
}

namespace shearconn::welded {

class WeldedWindow final : public ui::DesignerWindow {
    Q_OBJECT

public:
    explicit WeldedWindow(QWidget* parent = nullptr);
    ~WeldedWindow() override;

    // The load handler: the six default input texts, and the focus in Text1.
    void load();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void design() override;

    std::unique_ptr<Ui::WeldedWindow> m_ui;
};

} // namespace shearconn::welded
