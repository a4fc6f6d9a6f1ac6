/*
 * On Linux only, polls every checkIntervalMs on the message thread and has the window system
 * connection handle any events left waiting.
 */
#include "widgets/QueuedWindowEvents.h"
#include "widgets/WindowSystemConnection.h"

QueuedWindowEvents::QueuedWindowEvents()
{
   #if JUCE_LINUX
    startTimer (checkIntervalMs);
   #endif
}

QueuedWindowEvents::~QueuedWindowEvents()
{
    stopTimer();
}

void QueuedWindowEvents::timerCallback()
{
    if (WindowSystemConnection::hasUnhandledEvents())
        WindowSystemConnection::handleUnhandledEvents();
}
