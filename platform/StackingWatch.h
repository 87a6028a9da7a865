#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

// Tells when the window manager restacked the desktop's windows (it rewrites the root
// window's _NET_CLIENT_LIST_STACKING), which Qt reports nowhere: a click that raises an
// already active window changes no activation, and a focus that leaves and comes back
// within one batch of X events is no activation change either. Several changes in a row
// are told once. Quiet without X11 or without a window manager keeping that list.
class StackingWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit StackingWatch(QObject *parent = nullptr);
    ~StackingWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void stackingChanged();

private:
    quint32 m_root = 0;
    quint32 m_stackingAtom = 0;
    QTimer m_settle;
};
