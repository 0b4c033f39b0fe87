/*
 * Supplies the base's empty writer, which derived layout items override.
 */
#include "model/PrintLayoutObject.h"

void CPrintLayoutObject::WriteXml(pugi::xml_node)
{
}
