#pragma once

#include <QWidget>
#include <functional>

namespace tembrel {

class TextKey;

// The strip under the panel's header that names a newer release and offers to download it or
// to ignore that version. It holds no logic: both buttons call what the panel gives it. The
// buttons always keep to the right edge; a version too long for the room left is shortened
// with an ellipsis, and the whole text is the tooltip then.
class UpdateNoticeBar : public QWidget {
    Q_OBJECT

public:
    UpdateNoticeBar(const QString& version, std::function<void()> onDownload, std::function<void()> onDismiss,
                    QWidget* parent = nullptr);

    void setVersion(const QString& version);
    // "新版 1.4.0 可用".
    QString text() const { return m_prefix + m_version + m_suffix; }
    // The text as drawn: the version shortened where the bar is too narrow for all of it.
    QString shownText() const { return m_shownText; }
    TextKey* downloadButton() const { return m_download; }
    TextKey* dismissButton() const { return m_dismiss; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QString m_version;
    QString m_prefix = QStringLiteral("新版 ");
    QString m_suffix = QStringLiteral(" 可用");
    QString m_shownText;
    TextKey* m_download;
    TextKey* m_dismiss;
};

} // namespace tembrel
