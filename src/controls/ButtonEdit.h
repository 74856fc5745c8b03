#pragma once

#include <QLineEdit>

class QPushButton;

// A single-line edit with a small push button inside it at its right end; the text is kept
// clear of the button. A click on the button raises ButtonClick with the button as sender.
// Formerly TExButtonEdit.
class TButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TButtonEdit(QWidget* parent = nullptr);

    QPushButton* Button() const { return m_button; }
    void setButtonCaption(const QString& caption);

signals:
    void ButtonClick(QObject* sender);

protected:
    virtual void DoButtonClick(QObject* sender);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PlaceButton();

    QPushButton* m_button;
};
