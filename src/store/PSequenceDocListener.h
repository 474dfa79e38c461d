#pragma once
// Hears the changes of the sequence document that windows follow. A listener registers with the
// document and leaves it before it goes; each call comes after the change is complete.
class PSequenceDocListener {
public:
    virtual ~PSequenceDocListener() = default;

    // Another record (or an alignment) is shown: the views hold its letters.
    virtual void RecordReplaced() {}
    // The user changed the shown text; the forms made from it are stale.
    virtual void ShownTextEdited() {}
    // Another form of the shown record is chosen or made.
    virtual void FormsChanged() {}
    // Everything open is saved.
    virtual void Saved() {}
};
