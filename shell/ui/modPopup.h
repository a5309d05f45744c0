#pragma once
// Drop-down windows (the combo box's list, the date picker) are not figure states: they
// open under the control that called them, stay on top and vanish as soon as another
// window takes the foreground. A popup takes part through members called by name:
//   Border          int property, set here: strip kept free for the anchor's picture
//                   (positive at the top, negative at the bottom)
//   GetMinWidth     int property: the narrowest width in pixels
//   Form_BeforeShow invokable: the popup sizes itself for its content and Border
//   Form_Show       invokable: called after placement, before the popup becomes visible
// With DrawAnchor the anchor's picture is handed over as the dynamic properties
// "AnchorPicture" (QPixmap) and "AnchorPos" (QPoint, in the popup) for the popup to paint.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace shell {

// The open popup (the figure counts it as one of the program's own windows); null when none.
QWidget* FreeBubbleFrm();

// The figure learns of the open popup (null when it closed).
void setFreeBubbleFrmHook(std::function<void(QWidget*)> hook);
// The figure frames a popup as a small bubble without arrow.
void setPopupFrameHook(std::function<void(QWidget*)> hook);

void ShowPopupForm(QWidget* Form, QWidget* Anchor, bool DrawAnchor, bool NoCenter);
// Closes the popup when it no longer has the foreground.
void CheckPopupFocus(QWidget* Form);
void ClosePopupForm(QWidget* Form);

}  // namespace shell
