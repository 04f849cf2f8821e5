#pragma once
// A web link shown as a small card (site, title, description and the API's picture) once the
// web API has a preview of it, and as the underlined address until then or without one.

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/webapi/LinkPreview.h"

namespace nolvex {

class Container;

class LinkPreviewCard final : public QWidget {
  Q_OBJECT

 public:
  LinkPreviewCard(Container& container, QString url, QWidget* parent = nullptr);

  const QString& url() const { return url_; }
  // The preview shown; none while the card is the underlined address.
  const std::optional<LinkPreview>& preview() const { return preview_; }
  // The preview's picture once fetched; null otherwise (then it takes no space).
  const QImage& picture() const { return picture_; }
  // What a tap opens: the preview's own address, or the card's while there is none.
  QString tapTarget() const;
  // What a click on the card does.
  void tap();

  // The height the card needs at that width; the card keeps itself this high.
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct CardText {
    QString site;
    QString title;
    QString description;
  };
  void takePreview(const std::optional<LinkPreview>& preview);
  // Fixes the height to what the text needs at the current width (the page's layouts size
  // their editors from size hints, not from heights for widths).
  void fitHeight();
  int cardWidth(int width) const;
  int textWidth(int cardWidth) const;
  CardText cardText(int textWidth) const;
  int cardHeight(int cardWidth) const;

  Container& container_;
  QString url_;
  std::optional<LinkPreview> preview_;
  QImage picture_;
  QString pictureAddress_;
  bool pressed_ = false;
};

}  // namespace nolvex
