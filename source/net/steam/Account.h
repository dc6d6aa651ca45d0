// The local user of the lobby service.
#pragma once

#include "net/IAccount.h"
#include "net/steam/Service.h"

namespace net::STEAM {

class Account : public IAccount {
public:
    explicit Account(std::shared_ptr<Service> service) : m_service(std::move(service)) {}
    NetworkAccountId GetAccountId() const override { return m_service->GetSteamID(); }
    std::kstring GetName() const override { return std::kstring(m_service->GetPersonaName()); }
    // The account of the process-wide matching object.
    static Account& GetInstance();

private:
    std::shared_ptr<Service> m_service;
};

} // namespace net::STEAM
