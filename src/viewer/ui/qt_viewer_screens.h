#pragma once
// The viewer's screens in Qt: each opens its dialog, one dialog a file beside this one.

#include "viewer/screens.h"

class QWidget;

namespace platform {
class Ui;
}

namespace viewer::qt {

class QtViewerScreens : public ViewerScreens {
public:
    QtViewerScreens(platform::Ui& ui, QWidget* parent = nullptr) : ui_(ui), parent_(parent) {}
    std::optional<std::size_t> selectFromList(const SelectionList& list, const std::function<void()>& viewData,
                                              const std::function<void()>& listing) override;
    void segmentView(viewer::SegmentView& view, const std::function<void()>& print) override;

private:
    platform::Ui& ui_;
    QWidget* parent_;
};

} // namespace viewer::qt
