// Form's look-ups and the rules both faces share: access keys, drawn places.
#include "forms/form.h"

#include <algorithm>
#include <stdexcept>

namespace hb::forms {

namespace {

// Answers questions about a Form and its controls without changing them, so both sets of windows
// agree on tab order, access keys and places. The functions share no state. What Find and TabOrder
// return points into the form's own controls, so it lasts only while that form lives and its
// vector is left alone.
bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

const Control& Form::Find(const std::string& controlName) const {
  for (const Control& control : controls) {
    if (control.name == controlName) {
      return control;
    }
  }
  throw std::out_of_range("no control " + controlName + " in " + name);
}

std::vector<const Control*> Form::TabOrder() const {
  std::vector<const Control*> order;
  for (const Control& control : controls) {
    if (control.tabIndex >= 0) {
      order.push_back(&control);
    }
  }
  // Stable, so controls with equal tab indexes keep their creation order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
  return order;
}

std::string WithAccessKey(const std::string& caption) {
  std::string text;
  bool marked = false;
  for (const char c : caption) {
    if (c == '&') {
      text += "&&";
      continue;
    }
    // "R&D" becomes "&R&&D"; a caption without an ASCII letter or digit gets no mark.
    if (!marked && IsAsciiLetterOrDigit(c)) {
      text += '&';
      marked = true;
    }
    text += c;
  }
  return text;
}

std::string WithoutAccessKey(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // "&Save && Exit" becomes "Save & Exit"; a lone & at the very end is dropped.
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        text += '&';
        ++i;
      }
      continue;
    }
    text += caption[i];
  }
  return text;
}

Rect DrawnPlace(const Control& control, int growX, int growY) {
  Rect place = control.place;
  if (control.kind == ControlKind::kOption) {
    place.width += 600;
    place.height = 300;
  }
  if (control.anchor.growX) {
    place.width += growX;
  }
  if (control.anchor.growY) {
    place.height += growY;
  }
  // Growing and moving are independent: a button with only moveX shifts by growX and keeps its
  // width.
  if (control.anchor.moveX) {
    place.x += growX;
  }
  if (control.anchor.moveY) {
    place.y += growY;
  }
  return place;
}

}  // namespace hb::forms
