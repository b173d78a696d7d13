library Vorlund
class CPhotoAlbum
