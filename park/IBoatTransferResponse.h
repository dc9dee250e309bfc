#pragma once
// What a boat asks of its loading part.

class World;

class IBoatTransferResponse {
public:
    virtual ~IBoatTransferResponse() = default;
    virtual void OnSendVisitor() = 0;
    virtual void OnGetVisitor() = 0;
    virtual void OnTakeVisitor() = 0;
    virtual void OnSetWorld(World* world) = 0;
    virtual void OnForceStopGetVisitor() = 0;
};
