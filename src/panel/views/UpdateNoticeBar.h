#pragma once

#include <QWidget>
#include <functional>

namespace tembrel {

class TextKey;

// The strip under the panel's header that names a newer release and offers to download it or
// to ignore that version. It holds no logic: both buttons call what the panel gives it.
class UpdateNoticeBar : public QWidget {
    Q_OBJECT

public:
    UpdateNoticeBar(const QString& version, std::function<void()> onDownload, std::function<void()> onDismiss,
                    QWidget* parent = nullptr);

    void setVersion(const QString& version);
    // "新版 1.4.0 可用".
    QString text() const { return m_text; }
    TextKey* downloadButton() const { return m_download; }
    TextKey* dismissButton() const { return m_dismiss; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double textWidth() const;
    void layOutButtons();

    QString m_text;
    TextKey* m_download;
    TextKey* m_dismiss;
};

} // namespace tembrel
