#pragma once
// The memo object: plain text lines, read-only, with the common behaviour settings. It is a
// comment viewer: the player shows another object's hover comment in its lines and puts TextBack
// back afterwards. Made hidden; the factory and the player's page loading show it.
#include "classlib/StdMemo.h"
#include "objects/HolderForm.h"
#include "objects/ObjectBehaviour.h"

class TMyMemo : public TMemo, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyMemo, TMemo)
public:
    explicit TMyMemo(TComponent* owner);
    ~TMyMemo() override;

protected:
    void ParentChanged() override;

private:
    THolderParent holder_;
};

class TMMemo : public TMyMemo {
    DECLARE_PERSISTENT(TMMemo, TMyMemo)
public:
    explicit TMMemo(TComponent* owner) : TMyMemo(owner) {}
};
