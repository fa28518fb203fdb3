// The exchange files of server mode (QVP.rel, QVM.rel, QVS.rel) and the client that follows them.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

extern int16_t ZeigerSchliessen;
extern std::string ClientStatusText;

void TptrUpdate(int16_t wp);
void KptrUpdate(int16_t intervall, int16_t wp);
void MerkUpdate(int16_t wp);
void MerkStringUpdate(int16_t wp, int16_t k);

void ResetServerExchange();

}  // namespace tix
