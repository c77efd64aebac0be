#pragma once

namespace tarvio::data {

// Data module MD_Comum: the engine components (NF-e engine, DANFE renderer, boleto engine and
// its PDF page) with the settings they are given before each use. It has no connection of its
// own; the components join it with the engines that provide them.
class TMD_Comum {};

} // namespace tarvio::data
