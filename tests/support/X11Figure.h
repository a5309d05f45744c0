#pragma once
// Finding the figure window of a started program on the X display and reading its shape,
// for the tests that run the real program under Xvfb (they link X11 and Xext).
#include <QList>
#include <QPair>
#include <QRect>
#include <QRegion>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace testsupport {

// The process that a window says it belongs to (_NET_WM_PID), 0 when it does not say.
inline long windowPid(::Display* dpy, Window w) {
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
  if (pidAtom == 0) return 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = long(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// The mapped 124 × 96 window of the process below w.
inline std::optional<Window> findFigure(::Display* dpy, Window w, long pid) {
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable && attrs.width == 124 &&
      attrs.height == 96 && windowPid(dpy, w) == pid)
    return w;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) found = findFigure(dpy, children[i], pid);
  if (children) XFree(children);
  return found;
}

// The viewable windows of the process below w, with their places on the screen.
inline void windowsOf(::Display* dpy, Window w, long pid, QList<QPair<Window, QRect>>& out) {
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable && windowPid(dpy, w) == pid) {
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    out.append({w, QRect(x, y, attrs.width, attrs.height)});
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) windowsOf(dpy, children[i], pid, out);
  if (children) XFree(children);
}

// The window's bounding shape.
inline QRegion shapeOf(::Display* dpy, Window w) {
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(dpy, w, ShapeBounding, &count, &ordering);
  QRegion region;
  for (int i = 0; i < count; ++i) region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  if (rects) XFree(rects);
  return region;
}

}  // namespace testsupport
