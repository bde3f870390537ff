#pragma once
// Helpers shared by the window tests: finding controls by name, choosing list entries, and
// the snapshot of a window's result controls that a test compares before and after a run.

#include "app/ui/controlarray.h"
#include "common/controls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QtTest>

#include <span>
#include <string_view>

namespace shearconn::guitest {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename T> T& find(const QWidget& window, std::string_view name) {
    T* widget = ui::control<T>(window, name);
    if (widget == nullptr) {
        qFatal("no control %s", std::string(name).c_str());
    }
    return *widget;
}

inline QLineEdit& box(const QWidget& window, std::string_view name) {
    return find<QLineEdit>(window, name);
}

inline QLabel& captionOf(const QWidget& window, std::string_view array, int index) {
    QLabel* label = ui::labelElement(window, array, index);
    if (label == nullptr) {
        qFatal("no label %s(%d)", std::string(array).c_str(), index);
    }
    return *label;
}

// The quantity held by input box `name`, as the window's form table gives it.
inline std::string_view quantityOf(std::span<const InputBox> inputs, const QString& name) {
    for (const InputBox& input : inputs) {
        if (qs(input.name) == name) {
            return input.quantity;
        }
    }
    qFatal("no input box %s", qPrintable(name));
}

// Selects `row` of each list (-1 clears the list's selection).
struct Choice {
    const char* list;
    int row;
};
inline void choose(const QWidget& window, std::initializer_list<Choice> choices) {
    for (const Choice& choice : choices) {
        auto& list = find<QListWidget>(window, choice.list);
        if (choice.row < 0) {
            list.clearSelection();
        } else {
            list.setCurrentRow(choice.row);
        }
    }
}

inline void clickDesign(const QWidget& window) {
    QTest::mouseClick(&find<QPushButton>(window, "Command1"), Qt::LeftButton);
}

// Every result box and every label caption a run may write, by control name.
inline QMap<QString, QString> results(const QWidget& window,
                                      std::span<const std::string_view> resultBoxes,
                                      std::span<const LabelCaption> captions) {
    QMap<QString, QString> state;
    for (const std::string_view name : resultBoxes) {
        state.insert(qs(name), box(window, name).text());
    }
    for (const LabelCaption& caption : captions) {
        state.insert(ui::elementName(caption.labelArray, caption.element),
                     captionOf(window, caption.labelArray, caption.element).text());
    }
    return state;
}

// The same state held by a MapFormView after a calculation's write-back.
inline QMap<QString, QString> results(const MapFormView& view,
                                      std::span<const std::string_view> resultBoxes,
                                      std::span<const LabelCaption> captions) {
    QMap<QString, QString> state;
    for (const std::string_view name : resultBoxes) {
        state.insert(qs(name), qs(view.text(name)));
    }
    for (const LabelCaption& caption : captions) {
        state.insert(ui::elementName(caption.labelArray, caption.element),
                     qs(view.caption(caption.labelArray, caption.element)));
    }
    return state;
}

// A MapFormView holding the window's current inputs, selections, results and captions.
inline MapFormView mirror(const QWidget& window, std::span<const InputBox> inputs,
                          std::span<const ListEntries> lists,
                          std::span<const std::string_view> resultBoxes,
                          std::span<const LabelCaption> captions) {
    MapFormView view(lists);
    for (const InputBox& input : inputs) {
        view.setText(input.name, box(window, input.name).text().toStdString());
    }
    for (const std::string_view name : resultBoxes) {
        view.setText(name, box(window, name).text().toStdString());
    }
    for (const ListEntries& list : lists) {
        const auto selected = find<QListWidget>(window, list.name).selectedItems();
        view.select(list.name, selected.isEmpty()
                                   ? -1
                                   : find<QListWidget>(window, list.name).row(selected.front()));
    }
    for (const LabelCaption& caption : captions) {
        view.setCaption(
            caption.labelArray, caption.element,
            captionOf(window, caption.labelArray, caption.element).text().toStdString());
    }
    return view;
}

// Names of the widgets the Tab key visits from the focused one, `count` presses.
inline QStringList tabChain(QWidget& window, int count) {
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    Q_UNUSED(window);
    return names;
}

} // namespace shearconn::guitest
