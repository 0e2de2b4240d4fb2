#pragma once
// What the last turn did, as a notification that appears for assistive
// technology: screen readers speak a notification as it is shown, while a
// changed description reaches them only as the changed object, which they
// cannot read out. Nothing of it is drawn.

#include <QWidget>

namespace bramblox {

class TTurnNotice : public QWidget {
 public:
  explicit TTurnNotice(QWidget* parent);
  ~TTurnNotice() override;

  // Shows the notice again with the text as its name.
  void Announce(const QString& text);
};

}  // namespace bramblox
