/*
 * Replays the held messages into another sink, one call each by kind; nothing is cleared, so a
 * second PassOn repeats them.
 */
#include "search/PHeldMessages.h"

void PHeldMessages::PassOn(PMessageSink& sink) const
{
    for (const Held& held : itsHeld) {
        switch (held.kind) {
        case Kind::kNote: sink.Note(held.text); break;
        case Kind::kWarning: sink.Warning(held.text); break;
        case Kind::kError: sink.Error(held.text); break;
        case Kind::kConflict: sink.InternalConflict(held.errorId); break;
        }
    }
}
